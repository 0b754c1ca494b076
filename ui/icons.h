// The program's icon at the sizes above 32 pixels, made by the build from its vector drawing.
#pragma once

#include "platform/controls.h"

#include <span>

extern const std::span<const TIconImage> LargeIcons;
