// Qt's painter drawing recorded operations at any resolution, the colors between the two, and
// where the pixel buffers drawn into come from.
#pragma once

#include "platform/graphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <vector>

QColor ToQColor(TColor color);
TColor FromQRgb(QRgb rgb);

// The operation moved to 'scale' device pixels a picture pixel, every coordinate rounded to a whole
// device pixel, so that lines drawn alike stay alike; a pen keeps one pixel at least.
TDrawOperation Scaled(const TDrawOperation& operation, double scale);
// A rectangle that holds every pixel the operation draws.
QRect Bounds(const TDrawOperation& operation);
// Draws the operations that reach into 'area', scaled, with the painter as it is set up (its clip
// among it), without anti-aliasing: every pixel drawn has one of the operations' own colors.
void Replay(QPainter& painter, const std::vector<TDrawOperation>& operations, double scale, const QRect& area);

// Whether a pixel buffer of this many pixels may be had: the program's answer is always yes, and
// the test build's may be no, as when memory runs short.
bool PixelBufferAllowed(qsizetype pixels);
// Every pixel buffer drawn into comes from here, and is null where there is no memory for it.
QImage NewImage(int width, int height);
