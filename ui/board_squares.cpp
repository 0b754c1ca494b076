// Where the board's squares lie.
#include "ui/board_squares.h"

// Turns squares into picture rectangles and, through the picture pixel shown, control pixels back
// into squares.
TRect SquareRect(std::int32_t X, std::int32_t Y) { return {80 * X, 80 * Y, 80 * X + 80, 80 * Y + 80}; }

std::optional<TSquare> SquareAt(const TImage& Image, std::int32_t X, std::int32_t Y)
{
    const auto point = Image.PicturePoint(X, Y);
    if (!point)
        return std::nullopt;
    // Division drops the remainder: picture pixel (250, 90) gives column 3, row 1.
    return TSquare{point->X / 80, point->Y / 80};
}
