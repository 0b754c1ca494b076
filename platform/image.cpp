// The image control: its picture shown in the largest square that fits with what is over it, its
// mouse presses and moves, touches and keys.
#include "platform/controls.h"
#include "platform/qt_bridge.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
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

class ImageView : public QWidget, public CellGrid {
public:
    ImageView(QWidget* parent, TImage& owner) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_AcceptTouchEvents);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        frames_.setTimerType(Qt::PreciseTimer);
        frames_.setInterval(16);
        QObject::connect(&frames_, &QTimer::timeout, this, [this] { NextFrame(); });
        qApp->installEventFilter(this);
    }

    void PictureChanged()
    {
        shownStale_ = true;
        update();
    }

    void SetFocusFrame(const TRect& frame)
    {
        focusFrame_ = frame;
        update();
    }

    void SetMarks(const std::vector<TOverlayMark>& marks) { UpdateDevicePixels(overlay_.SetMarks(marks)); }

    void AnimateTurns(const std::vector<TDiscTurn>& turns)
    {
        UpdateDevicePixels(overlay_.Start(turns, AnimationTime()));
        if (overlay_.animating())
            frames_.start();
    }

    void EndAnimation()
    {
        UpdateDevicePixels(overlay_.End());
        frames_.stop();
    }

    bool Animating() const { return overlay_.animating(); }

    void SetCells(AccessibleCells cells)
    {
        const bool moved = cells.cursor != cells_.cursor;
        cells_ = std::move(cells);
        if (moved && cells_.cursor >= 0)
            FocusCell(*this, cells_.cursor);
    }

    const AccessibleCells& Cells() const override { return cells_; }

    void SetDescription(const QString& description) { description_ = description; }
    QString Description() const override { return description_; }

    QRect CellRect(int index) const override
    {
        const int columns = std::max(cells_.columns, 1);
        const int rows = std::max((int(cells_.names.size()) + columns - 1) / columns, 1);
        const int side = std::min(width(), height());
        const int x = index % columns;
        const int y = index / columns;
        return QRect(QPoint(x * side / columns, y * side / rows),
                     QPoint((x + 1) * side / columns - 1, (y + 1) * side / rows - 1));
    }

    void NextFrame()
    {
        UpdateDevicePixels(overlay_.Advance(AnimationTime()));
        if (!overlay_.animating())
            frames_.stop();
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
            // The old rendering and what was composed on it go first: the new one may need their memory.
            overlay_.Release();
            Render(picture, deviceSide, side);
            if (shown_.isNull()) {
                painter.fillRect(rect(), palette().window());
                return;
            }
            shown_.setDevicePixelRatio(shown_.width() == deviceSide ? ratio : qreal(shown_.width()) / side);
            // A rendering at a lower resolution differs in size: the next repaint tries the full one.
            shownStale_ = false;
        }
        // Composed afresh on a new rendering, and again where there was no memory for it before.
        if (!overlay_.composed())
            overlay_.Compose(shown_, double(shown_.width()) / picture.width, AnimationTime());
        // At its full resolution the rendering is copied pixel for pixel; a lower one is scaled up.
        if (shown_.width() == deviceSide)
            painter.drawImage(0, 0, overlay_.frame());
        else
            painter.drawImage(QRectF(QPointF(0, 0), shown_.deviceIndependentSize()), overlay_.frame());
        // Only the strips beside or below the square show the background.
        const QSizeF shownSize = shown_.deviceIndependentSize();
        painter.fillRect(QRectF(shownSize.width(), 0, width() - shownSize.width(), height()), palette().window());
        painter.fillRect(QRectF(0, shownSize.height(), shownSize.width(), height() - shownSize.height()),
                         palette().window());
        if (hasFocus() && keyboardCue_ && focusFrame_)
            PaintFocusFrame(painter, shownSize.width() / picture.width);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        EndAnimation();
    }

    // Sees every input before it is handled, wherever in the window it goes: any input ends an
    // animation, and focus cues are for keyboard players, so a key shows the frame and a click or
    // tap hides it, also when the focus then moves to the control by itself.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            EndAnimation();
            SetKeyboardCue(true);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            EndAnimation();
            SetKeyboardCue(false);
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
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

    // Only a pointer hovers: a move made from a finger on a touch screen is no hover.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
            return;
        if (owner_.OnMouseMove) {
            const QPoint at = event->position().toPoint();
            owner_.OnMouseMove(&owner_, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
        }
    }

    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        if (owner_.OnMouseLeave)
            owner_.OnMouseLeave(&owner_);
    }

private:
    void SetKeyboardCue(bool cue)
    {
        if (cue == keyboardCue_)
            return;
        keyboardCue_ = cue;
        if (hasFocus())
            update();
    }

    // The picture drawn 'deviceSide' pixels a side or, where memory runs short, at a lower
    // resolution, down to an eighth of the square's side; null when not even that can be had.
    void Render(const TBitmap::Pixels& picture, int deviceSide, int side)
    {
        const int lowest = std::max(1, std::min(side, deviceSide) / 8);
        for (int wanted = deviceSide;; wanted = std::max(lowest, wanted / 2)) {
            RenderAt(picture, wanted, shown_);
            if (!shown_.isNull() || wanted == lowest)
                return;
        }
    }

    // A change of what is over the picture, in the rendering's pixels; everything, when nothing
    // could be composed over it, so that the next repaint tries again.
    void UpdateDevicePixels(const QRect& changed)
    {
        if (!overlay_.composed()) {
            update();
            return;
        }
        const qreal ratio = shown_.devicePixelRatio();
        if (!changed.isEmpty())
            update(QRectF(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio, changed.height() / ratio)
                       .toAlignedRect());
    }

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
    Overlay overlay_;
    QTimer frames_;
    std::optional<TRect> focusFrame_;
    bool keyboardCue_ = false;  // the last input, anywhere, was a key
    AccessibleCells cells_;
    QString description_;
};

}  // namespace

TImage::TImage(TControl& parent) : TControl(Wrap(new ImageView(WidgetOf(parent), *this)))
{
    auto* view = static_cast<ImageView*>(WidgetOf(*this));
    picture_.Bitmap().pixels().changed = [view] { view->PictureChanged(); };
}

namespace {

ImageView& ViewOf(TImage& image) { return *static_cast<ImageView*>(WidgetOf(image)); }

}  // namespace

void TImage::SetFocusFrame(const TRect& frame) { ViewOf(*this).SetFocusFrame(frame); }

void TImage::SetMarks(const std::vector<TOverlayMark>& marks) { ViewOf(*this).SetMarks(marks); }

void TImage::AnimateTurns(const std::vector<TDiscTurn>& turns) { ViewOf(*this).AnimateTurns(turns); }

void TImage::EndAnimation() { ViewOf(*this).EndAnimation(); }

void TImage::SetAccessibleCells(int columns, const std::vector<std::string>& names, int cursor)
{
    AccessibleCells cells{columns, {}, cursor};
    cells.names.reserve(names.size());
    for (const std::string& name : names)
        cells.names.push_back(ToQString(name));
    ViewOf(*this).SetCells(std::move(cells));
}

void TImage::SetAccessibleDescription(const std::string& description)
{
    ViewOf(*this).SetDescription(ToQString(description));
}

bool TImage::Animating() const { return static_cast<const ImageView*>(widget().widget.data())->Animating(); }

void DeliverAnimationFrame(TImage& image) { ViewOf(image).NextFrame(); }

