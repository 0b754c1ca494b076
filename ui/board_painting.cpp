// Paints the whole board picture, 80 pixels a square, then refreshes the score line.
#include "ui/Unit1.h"

void TForm1::DrawBoard()
{
    TCanvas& canvas = Image1->Picture().Bitmap().Canvas();
    canvas.Brush.Color = clGreen;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect({0, 0, 640, 640});

    canvas.Pen.Color = clWhite;
    canvas.Pen.Width = 6;
    canvas.Pen.Style = psSolid;
    for (int i = 0; i <= 8; ++i) {
        canvas.MoveTo(80 * i, 0);
        canvas.LineTo(80 * i, 640);
    }
    for (int j = 0; j <= 8; ++j) {
        canvas.MoveTo(0, 80 * j);
        canvas.LineTo(640, 80 * j);
    }

    // Each disc sits 10 pixels from its square's top-left boundaries and 20 from the others.
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            if (Board[x][y] == White) {
                canvas.Brush.Color = clWhite;
                canvas.Pen.Color = clBlack;
            } else if (Board[x][y] == Black) {
                canvas.Brush.Color = clBlack;
                canvas.Pen.Color = clWhite;
            } else {
                continue;
            }
            canvas.Brush.Style = bsSolid;
            canvas.Pen.Width = 2;
            canvas.Pen.Style = psSolid;
            canvas.Ellipse(80 * x + 10, 80 * y + 10, 80 * x + 60, 80 * y + 60);
        }
    }

    ShowScore();
}
