// The kana of the window's words, and the text a screen reader is given made of them.
#include "ui/spoken.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Every word of the window's texts and of the readings that is written in kanji or fullwidth
// letters, with how it is read. Longer words come before the words they begin with.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> readings{{
    {"最後の手", "さいごのて"},
    {"返した石", "かえしたいし"},
    {"置ける場所", "おけるばしょ"},
    {"指定した場所には置けません", "していしたばしょにはおけません"},
    {"枚返せる", "まいかえせる"},
    {"詳しい読み上げ", "くわしいよみあげ"},
    {"短い読み上げ", "みじかいよみあげ"},
    {"行目", "ぎょうめ"},
    {"盤面", "ばんめん"},
    {"開始", "かいし"},
    {"終了", "しゅうりょう"},
    {"空き", "あき"},
    {"斜め", "ななめ"},
    {"ＰＣ", "PC"},
    {"番", "ばん"},
    {"順", "じゅん"},
    {"白", "しろ"},
    {"黒", "くろ"},
    {"枚", "まい"},
    {"列", "れつ"},
    {"色", "いろ"},
}};

bool AsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether the text starts with a kana (U+3041 to U+30FF) or a kanji (U+4E00 to U+9FFF), in UTF-8.
bool Japanese(std::string_view text)
{
    if (text.size() < 3)
        return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto next = static_cast<unsigned char>(text[1]);
    return (lead == 0xE3 && next >= 0x81 && next <= 0x83) || (lead >= 0xE4 && lead <= 0xE9);
}

}  // namespace

std::string Spoken(std::string_view text)
{
    std::string spoken;
    while (!text.empty()) {
        const auto reading = std::ranges::find_if(readings, [text](const auto& word) { return text.starts_with(word.first); });
        const std::string_view piece = reading == readings.end() ? text.substr(0, 1) : reading->second;
        const std::size_t read = reading == readings.end() ? 1 : reading->first.size();
        if (!spoken.empty() && AsciiLetter(spoken.back()) && Japanese(piece.size() > 1 ? piece : text))
            spoken += ' ';
        spoken += piece;
        text.remove_prefix(read);
    }
    return spoken;
}
