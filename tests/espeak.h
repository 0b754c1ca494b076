// What espeak-ng, the voice Debian's screen reader speaks Japanese with, makes of a text.
#pragma once

#include <optional>
#include <string>

// The phonemes espeak-ng's Japanese voice says for the text, as `espeak-ng -v ja -q -x` writes
// them; none where espeak-ng could not be run.
std::optional<std::string> JapanesePhonemes(const std::string& Text);
// What of the text espeak-ng's Japanese voice does not say in words: a character it names as a
// "Chinese letter" (a kanji) or a "Japanese letter", or Latin letters it drops; that it could not be
// run, where it could not; empty where it says all of it.
std::string Unsaid(const std::string& Text);
