// What the platform's own sources share about the Qt objects behind the component classes.
#pragma once

#include "platform/controls.h"
#include "platform/graphics.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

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

std::unique_ptr<TControl::Widget> Wrap(QWidget* widget);
QWidget* WidgetOf(TControl& control);

QString ToQString(const std::string& text);
std::string ToStdString(const QString& text);

QColor ToQColor(TColor color);
TColor FromQRgb(QRgb rgb);
