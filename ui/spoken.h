// The words a screen reader is given for what the window shows: its kanji in kana.
#pragma once

#include <string>
#include <string_view>

// The text as a voice that reads kana and no kanji says it, espeak-ng's Japanese among them: each
// of the window's words written in kanji in its kana, "ＰＣ" in plain letters, and a space after
// Latin letters that kana follow, without which espeak-ng drops the letter or misreads the kana.
std::string Spoken(std::string_view Text);
