// Qt's painter drawing recorded operations at any resolution, and the colors between the two.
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
// Draws the operations that reach into 'area', scaled, with the painter as it is set up (its clip
// among it), without anti-aliasing: every pixel drawn has one of the operations' own colors.
void Replay(QPainter& painter, const std::vector<TDrawOperation>& operations, double scale, const QRect& area);
