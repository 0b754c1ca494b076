// The image control: its picture shown in the largest square that fits with its overlay, its
// frame ticks, its mouse presses and moves, touches, keys and focus, and its cells for screen readers.
#include "platform/accessibility.h"
#include "platform/controls.h"
#include "platform/shown_picture.h"
#include "platform/widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>

#include <algorithm>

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

void Fire(const TNotifyEvent& event, TImage& sender)
{
    if (event)
        event(&sender);
}

class ImageView : public QWidget, public CellGrid {
public:
    ImageView(QWidget* parent, TImage& owner) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_AcceptTouchEvents);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        frameTicks_.setTimerType(Qt::PreciseTimer);
        frameTicks_.setInterval(16);
        QObject::connect(&frameTicks_, &QTimer::timeout, this, [this] { Tick(); });
    }

    void SetOverlay(const TBitmap::Pixels& overlay) { overlay_ = &overlay; }

    void PictureChanged()
    {
        renderingStale_ = true;
        update();
    }

    // The overlay is composed once the event that drew it has been handled, or when painted first.
    void OverlayChanged()
    {
        // A frame is composed as soon as the owner has drawn it.
        if (overlayStale_ || ticking_)
            return;
        overlayStale_ = true;
        QMetaObject::invokeMethod(this, [this] { ComposeOverlay(); }, Qt::QueuedConnection);
    }

    void SetFrameTicks(bool on)
    {
        if (on && !frameTicks_.isActive())
            frameTicks_.start();
        else if (!on)
            frameTicks_.stop();
    }

    // One frame: the owner draws it, and it reaches the screen at once.
    void Tick()
    {
        if (!frameTicks_.isActive())
            return;
        ticking_ = true;
        Fire(owner_.OnFrame, owner_);
        ticking_ = false;
        ComposeOverlay();
    }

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
        if (renderingStale_ || shownSide_ != deviceSide) {
            shown_.Render(picture, deviceSide, side);
            if (!shown_.rendered()) {
                painter.fillRect(rect(), palette().window());
                return;
            }
            // A rendering at a lower resolution differs in size: the next repaint tries the full one.
            renderingStale_ = false;
            shownSide_ = shown_.shown().width() == deviceSide ? deviceSide : -1;
        }
        // Composed afresh on a new rendering, and again where there was no memory for it before.
        ComposeOverlay();
        QImage shown = shown_.shown();
        const bool full = shown.width() == deviceSide;
        shown.setDevicePixelRatio(full ? ratio : qreal(shown.width()) / side);
        // At its full resolution the rendering is copied pixel for pixel; a lower one is scaled up.
        if (full)
            painter.drawImage(0, 0, shown);
        else
            painter.drawImage(QRectF(QPointF(0, 0), shown.deviceIndependentSize()), shown);
        // Only the strips beside or below the square show the background.
        const QSizeF shownSize = shown.deviceIndependentSize();
        painter.fillRect(QRectF(shownSize.width(), 0, width() - shownSize.width(), height()), palette().window());
        painter.fillRect(QRectF(0, shownSize.height(), shownSize.width(), height() - shownSize.height()),
                         palette().window());
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Fire(owner_.OnResize, owner_);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        Fire(owner_.OnEnter, owner_);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        Fire(owner_.OnExit, owner_);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (const auto key = KeyCodeOf(event->key(), event->modifiers())) {
            if (owner_.OnKeyDown)
                owner_.OnKeyDown(&owner_, *key, ShiftOf(event->modifiers(), Qt::NoButton));
            return;
        }
        QWidget::keyPressEvent(event);
    }

    // A touch on the control is a press where the finger comes down. Accepting the whole touch keeps
    // Qt from making a mouse press of it as well, which would press a second time.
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
        Fire(owner_.OnMouseLeave, owner_);
    }

private:
    // Brings what is shown up to date with the overlay and repaints what that changed; everything,
    // when nothing could be composed over the rendering, so that the next repaint tries again.
    void ComposeOverlay()
    {
        overlayStale_ = false;
        if (!shown_.rendered() || !overlay_)
            return;
        const QRect changed = shown_.Compose(overlay_->history, owner_.Picture().Bitmap().Width());
        const QImage& shown = shown_.shown();
        const qreal ratio = double(shown.width()) / std::max(1, std::min(width(), height()));
        if (!changed.isEmpty())
            update(QRectF(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio, changed.height() / ratio)
                       .toAlignedRect());
    }

    TImage& owner_;
    const TBitmap::Pixels* overlay_ = nullptr;
    ShownPicture shown_;
    int shownSide_ = -1;          // the device side the rendering was made for at full resolution
    bool renderingStale_ = true;  // the picture changed since it was rendered
    bool overlayStale_ = false;   // the overlay changed since it was composed
    bool ticking_ = false;        // the owner is drawing a frame
    QTimer frameTicks_;
    AccessibleCells cells_;
    QString description_;
};

ImageView& ViewOf(TImage& image) { return *static_cast<ImageView*>(WidgetOf(image)); }

}  // namespace

TImage::TImage(TControl& parent) : TControl(Wrap(new ImageView(WidgetOf(parent), *this)))
{
    ImageView* view = &ViewOf(*this);
    picture_.Bitmap().pixels().changed = [view] { view->PictureChanged(); };
    overlay_.pixels().overlay = true;
    overlay_.pixels().changed = [view] { view->OverlayChanged(); };
    view->SetOverlay(overlay_.pixels());
}

void TImage::ClearOverlay()
{
    overlay_.pixels().history.clear();
    ViewOf(*this).OverlayChanged();
}

bool TImage::Focused() const { return widget().widget->hasFocus(); }

void TImage::SetFrameTicks(bool on) { ViewOf(*this).SetFrameTicks(on); }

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

void DeliverFrame(TImage& image) { ViewOf(image).Tick(); }
