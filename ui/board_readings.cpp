// The board's readings, as runs of equal squares along a line.
#include "ui/board_readings.h"

#include "game/move_rules.h"
#include "ui/board_squares.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace {

// The squares from (x, y) on in steps of (dx, dy) to the board's edge, read as runs of equal squares:
// one square by its word, more by the word and their count, as in "空き4つ、白、空き3つ".
std::string Runs(const TBoard& board, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy)
{
    std::string text;
    auto on = [&] { return x >= 0 && x < 8 && y >= 0 && y < 8; };
    while (on()) {
        const std::int32_t cell = board[x][y];
        int run = 0;
        for (; on() && board[x][y] == cell; x += dx, y += dy)
            ++run;
        text += (text.empty() ? "" : "、") + CellWord(cell) + (run > 1 ? std::to_string(run) + "つ" : "");
    }
    return text;
}

}  // namespace

std::string CellWord(std::int32_t cell)
{
    return cell == White ? words.white : cell == Black ? words.black : words.empty;
}

std::string RowReading(const TBoard& board, std::int32_t y) { return std::to_string(y + 1) + "行目：" + Runs(board, 0, y, 1, 0); }

std::string ColumnReading(const TBoard& board, std::int32_t x)
{
    return std::string(1, char('a' + x)) + "列：" + Runs(board, x, 0, 0, 1);
}

// A diagonal of the square alone, in a corner, is left out.
std::string DiagonalsReading(const TBoard& board, TSquare through)
{
    std::string text;
    for (const std::int32_t dx : {1, -1}) {
        const std::int32_t back = std::min(through.Y, dx > 0 ? through.X : 7 - through.X);
        const std::int32_t x = through.X - dx * back;
        const std::int32_t y = through.Y - back;
        const std::int32_t length = std::min(7 - y, dx > 0 ? 7 - x : x) + 1;
        if (length < 2)
            continue;
        const std::string reading = "斜め " + NameOf({x, y}) + "から" + NameOf({x + dx * (length - 1), y + length - 1}) +
                                    "：" + Runs(board, x, y, dx, 1);
        text += text.empty() ? reading : "　" + reading;
    }
    return text;
}

std::string BoardReading(const TBoard& board)
{
    std::string text;
    for (std::int32_t y = 0; y < 8; ++y)
        text += (y ? "　" : "") + RowReading(board, y);
    return text;
}

std::string LegalReading(const TBoard& board, const std::vector<TSquare>& legal, std::int32_t color,
                         const char* heading)
{
    if (legal.empty())
        return words.noLegal;
    std::map<int, std::vector<TSquare>, std::greater<>> byDiscsTurned;
    for (const TSquare& square : legal)
        byDiscsTurned[DiscsTurned(board, square.X, square.Y, color)].push_back(square);
    std::string text = heading;
    const char* groupSeparator = "";
    for (const auto& [turned, squares] : byDiscsTurned) {
        text += std::exchange(groupSeparator, "　");
        const char* separator = "";
        for (const TSquare& square : squares)
            text += std::exchange(separator, "、") + NameOf(square);
        text += "で" + std::to_string(turned) + words.discs;
    }
    return text;
}
