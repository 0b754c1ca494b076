// What the platform's own sources share about the Qt objects behind the component classes.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

struct TBitmap::Pixels {
    // Kept apart from the image, which cannot hold a size with one side still 0.
    int width = 0;
    int height = 0;
    QImage image;
    std::function<void()> changed;  // set by the image control that shows this bitmap
};

struct TControl::Widget {
    QPointer<QWidget> widget;
};

QColor ToQColor(TColor color);
TColor FromQRgb(QRgb rgb);
