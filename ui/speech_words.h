// The words the board's speech is made of, as the window writes them: a screen reader is given
// them in kana. The keys' help and hint are only ever heard, and are written in kana, each key's
// name set apart.
#pragma once

// The same in full and brief. 'noLegal' is what N and L say where the user has nowhere to place
// now; 'turns' follows how many discs a legal square would turn, in full.
struct TWords {
    const char *white, *black, *empty, *turned, *legal, *noLegal, *passDue, *discs, *turns;
};

inline constexpr TWords words{"白", "黒", "空き", "返した石：", "置ける場所：", "置ける場所がありません",
                              "パスしてください", "枚", "枚返せる"};

inline constexpr const char* keysHint = "F1：キーのせつめい";
inline constexpr const char* keysHelp =
    "キー：やじるしでいどう、a から h でれつ、1 から 8 でぎょうへ。N でつぎのおけるばしょ、Enter でおく。L でおけるばしょ、"
    "Y でぎょう、T でれつ、X でななめ、W でばんめんぜんたいをよむ。R でさいしんのおしらせ、Shift+R でそのまえ。"
    "V でみじかいよみあげとくわしいよみあげをきりかえ。F1 でこのせつめい。"
    "パッド：じゅうじキーとひだりスティックでいどう、A でおく、B でさいしんのおしらせ、X でパス、"
    "Y と RB でつぎのおけるばしょ、LB でそのまえ、Start でかいし、Back でこのせつめい。";
