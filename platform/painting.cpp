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

void Replay(QPainter& painter, const std::vector<TDrawOperation>& operations, double scale)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TDrawOperation& original : operations) {
        const TDrawOperation operation = Scaled(original, scale);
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
        case TDrawOperation::Ellipse:
            painter.setPen(QPen(ToQColor(operation.Pen.Color), operation.Pen.Width, Qt::SolidLine, Qt::RoundCap,
                                Qt::RoundJoin));
            painter.setBrush(brush);
            // An aliased outline covers one pixel beyond the rectangle's width, hence the - 1.
            painter.drawEllipse(QRect(operation.X1, operation.Y1, width - 1, height - 1));
            break;
        }
    }
}

QImage NewImage(int width, int height)
{
    return PixelBufferAllowed(qsizetype(width) * height) ? QImage(width, height, QImage::Format_RGB32) : QImage();
}
