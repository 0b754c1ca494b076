// What a screen reader is given for texts in the window's words: the same texts in kana.
#pragma once

#include "ui/spoken.h"

#include <string>
#include <vector>

inline std::vector<std::string> Said(const std::vector<std::string>& texts)
{
    std::vector<std::string> said;
    said.reserve(texts.size());
    for (const std::string& text : texts)
        said.push_back(Spoken(text));
    return said;
}
