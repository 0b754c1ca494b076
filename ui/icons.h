// The program's icon at the sizes above 32 pixels: PNG files that the build makes from its vector drawing.
#pragma once

#include <span>

extern const std::span<const std::span<const unsigned char>> LargeIconPngs;
