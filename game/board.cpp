// Setting up, counting and the full test of the board.
#include "game/board.h"

void TBoard::SetUp()
{
    for (auto& column : cells_)
        column.fill(0);
    cells_[3][3] = White;
    cells_[4][3] = White;
    cells_[3][4] = Black;
    cells_[4][4] = Black;
}

int TBoard::Count(std::int32_t color) const
{
    int count = 0;
    for (const auto& column : cells_)
        for (std::int32_t cell : column)
            count += cell == color;
    return count;
}

bool TBoard::Full() const { return Count(0) == 0; }
