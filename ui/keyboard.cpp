// Playing with the keyboard: a cursor square on the board, moved by the arrow keys, Home and End,
// and tapped by Return or Space.
#include "ui/Unit1.h"

#include <algorithm>

void TForm1::Image1KeyDown(TObject*, std::uint16_t Key, TShiftState)
{
    switch (Key) {
    case VK_LEFT:
        CursorX = std::max(CursorX - 1, 0);
        break;
    case VK_RIGHT:
        CursorX = std::min(CursorX + 1, 7);
        break;
    case VK_UP:
        CursorY = std::max(CursorY - 1, 0);
        break;
    case VK_DOWN:
        CursorY = std::min(CursorY + 1, 7);
        break;
    case VK_HOME:
        CursorX = 0;
        break;
    case VK_END:
        CursorX = 7;
        break;
    case VK_RETURN:
    case VK_SPACE: {
        // A tap in the middle of the cursor square, through the same handler as every tap.
        const std::int32_t side = std::min(Image1->Width(), Image1->Height());
        Image1MouseDown(Image1.get(), mbLeft, 0, (2 * CursorX + 1) * side / 16, (2 * CursorY + 1) * side / 16);
        return;
    }
    default:
        return;
    }
}

// The cursor square framed for keyboard players, and described for screen readers.
void TForm1::ShowCursor()
{
    Image1->SetFocusFrame({80 * CursorX, 80 * CursorY, 80 * CursorX + 80, 80 * CursorY + 80});
    DescribeBoard();
}
