// The image control: its picture shown in the largest square that fits, and its mouse presses.
#include "platform/controls.h"
#include "platform/qt_bridge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers keys, Qt::MouseButtons held)
{
    TShiftState shift = 0;
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    if (held & Qt::LeftButton)
        shift |= ssLeft;
    if (held & Qt::RightButton)
        shift |= ssRight;
    if (held & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

class ImageView : public QWidget {
public:
    ImageView(QWidget* parent, TImage& owner) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_AcceptTouchEvents);
        setFocusPolicy(Qt::StrongFocus);
    }

    void PictureChanged()
    {
        if (!shownStale_) {
            shownStale_ = true;
            update();
        }
        if (reportPending_)
            return;
        reportPending_ = true;
        QMetaObject::invokeMethod(this, [this] {
            reportPending_ = false;
            if (owner_.OnShownPictureChange)
                owner_.OnShownPictureChange(&owner_);
        }, Qt::QueuedConnection);
    }

    void SetFocusFrame(const TRect& frame)
    {
        focusFrame_ = frame;
        update();
    }

protected:
    // The picture is drawn afresh for the square's size in device pixels, so that it is as sharp
    // as the text around it at any size and scale factor, and kept until it or the size changes.
    void paintEvent(QPaintEvent*) override
    {
        const int side = std::min(width(), height());
        QPainter painter(this);
        const TBitmap::Pixels& picture = owner_.Picture().Bitmap().pixels();
        if (side <= 0 || picture.width <= 0 || picture.height <= 0) {
            painter.fillRect(rect(), palette().window());
            return;
        }
        const qreal ratio = devicePixelRatioF();
        const int deviceSide = int(side * ratio);
        if (shownStale_ || shown_.width() != deviceSide) {
            RenderAt(picture, deviceSide, shown_);
            shown_.setDevicePixelRatio(ratio);
            shownStale_ = false;
        }
        painter.drawImage(0, 0, shown_);
        // Only the strips beside or below the square show the background.
        const QSizeF shownSize = shown_.deviceIndependentSize();
        painter.fillRect(QRectF(shownSize.width(), 0, width() - shownSize.width(), height()), palette().window());
        painter.fillRect(QRectF(0, shownSize.height(), shownSize.width(), height() - shownSize.height()),
                         palette().window());
        if (hasFocus() && focusFrame_)
            PaintFocusFrame(painter, shownSize.width() / picture.width);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        for (auto [qtKey, key] : KeyCodes) {
            if (event->key() == qtKey) {
                if (owner_.OnKeyDown)
                    owner_.OnKeyDown(&owner_, key, ShiftOf(event->modifiers(), Qt::NoButton));
                return;
            }
        }
        QWidget::keyPressEvent(event);
    }

    // A touch on the board is a tap where the finger comes down. Accepting the whole touch keeps
    // Qt from making a mouse press of it as well, which would tap a second time.
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TouchBegin: {
            const auto* touch = static_cast<QTouchEvent*>(event);
            setFocus(Qt::MouseFocusReason);
            if (owner_.OnMouseDown && !touch->points().isEmpty()) {
                const QPoint at = touch->points().first().position().toPoint();
                owner_.OnMouseDown(&owner_, mbLeft, ShiftOf(touch->modifiers(), Qt::LeftButton), at.x(), at.y());
            }
            event->accept();
            return true;
        }
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!owner_.OnMouseDown)
            return;
        TMouseButton button = mbLeft;
        if (event->button() == Qt::RightButton)
            button = mbRight;
        else if (event->button() == Qt::MiddleButton)
            button = mbMiddle;
        const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
        const QPoint at = event->position().toPoint();
        owner_.OnMouseDown(&owner_, button, shift, at.x(), at.y());
    }

private:
    // Yellow, a colour the board does not use, about as wide as a grid line.
    void PaintFocusFrame(QPainter& painter, qreal scale)
    {
        const TRect& frame = *focusFrame_;
        const qreal width = std::max(2.0, std::round(6 * scale));
        painter.setPen(QPen(QColor(255, 255, 0), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(frame.Left * scale, frame.Top * scale, (frame.Right - frame.Left) * scale,
                                (frame.Bottom - frame.Top) * scale));
    }

    TImage& owner_;
    QImage shown_;
    bool shownStale_ = true;  // the picture changed since shown_ was drawn
    std::optional<TRect> focusFrame_;
    bool reportPending_ = false;  // a report of a changed picture waits for the event loop
};

}  // namespace

TImage::TImage(TControl& parent) : TControl(Wrap(new ImageView(WidgetOf(parent), *this)))
{
    auto* view = static_cast<ImageView*>(WidgetOf(*this));
    picture_.Bitmap().pixels().changed = [view] { view->PictureChanged(); };
}

void TImage::SetFocusFrame(const TRect& frame) { static_cast<ImageView*>(WidgetOf(*this))->SetFocusFrame(frame); }

