// The board read out on a player's request: a square's contents, a row, a column, the diagonals
// through a square, the whole board and the legal squares, each from the board alone.
#pragma once

#include "game/board.h"
#include "ui/speech_words.h"

#include <cstdint>
#include <string>
#include <vector>

// What is on a square, as in "白".
std::string CellWord(std::int32_t Cell);
// A row, as in "3行目：空き4つ、白、空き3つ"; a column, as in "e列：空き2つ、白2つ、黒、空き3つ"; the
// diagonals of more than one square through (x, y), down to the right and then down to the left,
// each from its end nearest row 1, as in "斜め c1からh6：空き2つ、白、黒2つ、空き"; and the whole board,
// row by row. Equal squares side by side are said once with their count.
std::string RowReading(const TBoard& Board, std::int32_t Y);
std::string ColumnReading(const TBoard& Board, std::int32_t X);
std::string DiagonalsReading(const TBoard& Board, TSquare Through);
std::string BoardReading(const TBoard& Board);
// The legal squares for 'color' by the discs they would turn, the most first, those that turn as
// many said together, as in "置ける場所：e6で3枚　c4で2枚　d3、f5で1枚" ('heading' the first words,
// none when brief); or that there is none.
std::string LegalReading(const TBoard& Board, const std::vector<TSquare>& Legal, std::int32_t Color,
                         const char* Heading);
