// Recorded operations drawn by Qt's painter, aliased.
#include "platform/painting.h"

#include <algorithm>
#include <cmath>

QColor ToQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TColor FromQRgb(QRgb rgb) { return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16; }

TDrawOperation Scaled(const TDrawOperation& operation, double scale)
{
    TDrawOperation scaled = operation;
    // A pen scaled down to less than a pixel would vanish.
    scaled.Pen.Width = std::max(1, int(std::lround(operation.Pen.Width * scale)));
    scaled.X1 = int(std::lround(operation.X1 * scale));
    scaled.Y1 = int(std::lround(operation.Y1 * scale));
    scaled.X2 = int(std::lround(operation.X2 * scale));
    scaled.Y2 = int(std::lround(operation.Y2 * scale));
    return scaled;
}

namespace {

// An aliased filled ellipse that covers the box's rows and columns, evenly about its middle: the
// painter's fill of a box leaves out the box's top row, so it is given one row more above.
void FillEllipse(QPainter& painter, const QRect& box) { painter.drawEllipse(box.adjusted(0, -1, 0, 0)); }

}  // namespace

void Replay(QPainter& painter, const std::vector<TDrawOperation>& operations, double scale, const QRect& area)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TDrawOperation& original : operations) {
        const TDrawOperation operation = Scaled(original, scale);
        const TRect reach = Reach(operation);
        if (!QRect(QPoint(reach.Left, reach.Top), QPoint(reach.Right - 1, reach.Bottom - 1)).intersects(area))
            continue;
        const int width = operation.X2 - operation.X1;
        const int height = operation.Y2 - operation.Y1;
        const QColor brush = ToQColor(operation.Brush.Color);
        switch (operation.Kind) {
        case TDrawOperation::Fill:
            painter.fillRect(QRect(operation.X1, operation.Y1, width, height), brush);
            break;
        case TDrawOperation::Line:
            painter.setPen(QPen(ToQColor(operation.Pen.Color), operation.Pen.Width, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            painter.drawLine(operation.X1, operation.Y1, operation.X2, operation.Y2);
            break;
        case TDrawOperation::Ellipse: {
            // The outline is the ring between the box's ellipse and one the pen's width inside it,
            // both filled: aliased filled ellipses are what the painter draws fastest. A box narrower
            // than a pixel is drawn a pixel wide, a line of the outline.
            const QRect box(operation.X1, operation.Y1, std::max(width, 1), std::max(height, 1));
            const int pen = operation.Pen.Width;
            painter.setPen(Qt::NoPen);
            painter.setBrush(ToQColor(operation.Pen.Color));
            FillEllipse(painter, box);
            if (box.width() > 2 * pen && box.height() > 2 * pen) {
                painter.setBrush(brush);
                FillEllipse(painter, box.adjusted(pen, pen, -pen, -pen));
            }
            break;
        }
        }
    }
}
