// The image control: its picture shown in the largest square that fits with its overlay, its
// frame ticks, its mouse presses and moves, touches, keys and focus, and its cells for screen readers.
#include "platform/accessibility.h"
#include "platform/handling.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/painting.h"
#include "platform/widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

TShiftState ShiftOf(Qt::KeyboardModifiers keys)
{
    TShiftState shift = 0;
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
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
        window()->installEventFilter(this);
    }

    void SetFrameTicks(bool on)
    {
        if (on && !frames_->Active())
            frames_->Start(16);
        else if (!on)
            frames_->Stop();
    }

    bool FrameTicks() const { return frames_->Active(); }

    bool FocusedByKey() const { return focusedByKey_; }

    // The picture's drawing is compared with what was last shown once the event that drew it is
    // handled, when it is whole again: a redraw begins with a fill of all of it.
    void PictureChanged()
    {
        if (std::exchange(comparePending_, true))
            return;
        QMetaObject::invokeMethod(
            this, [this] { ShowPictureChanges(); }, Qt::QueuedConnection);
    }

    // The side of the square the picture is shown in, and where a rectangle of the picture lies in
    // the control: a pixel of the control belongs to the picture pixels its left and top edges
    // reach, so that this and PicturePoint agree on every pixel.
    int Side() const { return std::min(width(), height()); }

    QRect Shown(const TRect& picture) const
    {
        const std::int64_t side = Side();
        const std::int64_t pictureWidth = std::max(owner_.Picture().Bitmap().Width(), 1);
        auto edge = [&](int at) { return int((at * side + pictureWidth - 1) / pictureWidth); };
        return QRect(QPoint(edge(picture.Left), edge(picture.Top)), QPoint(edge(picture.Right) - 1, edge(picture.Bottom) - 1));
    }

    std::optional<TPoint> PicturePoint(int x, int y) const
    {
        const std::int64_t side = Side();
        if (x < 0 || y < 0 || x >= side || y >= side)
            return std::nullopt;
        const std::int64_t pictureWidth = owner_.Picture().Bitmap().Width();
        return TPoint{int(x * pictureWidth / side), int(y * pictureWidth / side)};
    }

    // The screen's device pixels that the board is painted in, for the control's corner at
    // 'Corner' among them: whole ones, from the first the control covers as the clip takes it,
    // each edge rounded to the nearest, so that the board shows the same pixels wherever the
    // control lies. 'Shift' is how far that first pixel lies from the corner.
    struct DeviceGrid {
        QPointF shift;
        QSize covered;
        int squareSide;
        double scale;  // device pixels a picture pixel
    };
    DeviceGrid Grid(QPointF corner) const
    {
        const qreal ratio = devicePixelRatioF();
        const QPoint first(qRound(corner.x()), qRound(corner.y()));
        const int squareSide = int(std::lround(Side() * ratio));
        return {QPointF(first) - corner,
                QSize(qRound(corner.x() + width() * ratio) - first.x(), qRound(corner.y() + height() * ratio) - first.y()),
                squareSide, double(squareSide) / std::max(owner_.Picture().Bitmap().Width(), 1)};
    }

    // Repaints what the painter touches of a rectangle of the picture: its edges scaled to device
    // pixels and rounded outward, which takes in every operation's coordinates rounded, and a
    // device pixel beyond for what an operation touches past its box (an ellipse is filled from
    // the row above it, a pen is kept a pixel wide); then back to the control's own pixels, outward.
    void RepaintRect(const TRect& picture)
    {
        const qreal ratio = devicePixelRatioF();
        const DeviceGrid grid = Grid(QPointF(mapTo(window(), QPoint(0, 0))) * ratio);
        const QRectF device(QPointF(std::floor(picture.Left * grid.scale) - 1, std::floor(picture.Top * grid.scale) - 1),
                            QPointF(std::ceil(picture.Right * grid.scale) + 1, std::ceil(picture.Bottom * grid.scale) + 1));
        update(QRectF((device.topLeft() + grid.shift) / ratio, device.size() / ratio).toAlignedRect());
    }

    void ShowPictureChanges()
    {
        comparePending_ = false;
        const TBitmap& picture = owner_.Picture().Bitmap();
        if (picture.Width() != shownWidth_) {
            update();
        } else {
            for (const TRect& area : AreasThatDiffer(shownPicture_, picture.Operations()))
                RepaintRect(area);
        }
        shownWidth_ = picture.Width();
        shownPicture_ = picture.Operations();
    }

    // Screen readers are told of each cell whose name changed, in the event that changed it, so
    // that none keeps an old name; then of the cursor's move. Answers whether a screen reader says
    // the focused cell's new name of its own accord.
    bool SetCells(AccessibleCells cells, std::vector<TRect> bounds)
    {
        std::vector<int> renamed;
        if (cells.names.size() == cells_.names.size())
            for (std::size_t i = 0; i < cells.names.size(); ++i)
                if (cells.names[i] != cells_.names[i])
                    renamed.push_back(int(i));
        const bool moved = cells.cursor != cells_.cursor;
        cells_ = std::move(cells);
        cellBounds_ = std::move(bounds);
        TellNamesChanged(*this, renamed);
        if (moved && cells_.cursor >= 0)
            FocusCell(*this, cells_.cursor);
        return !moved && hasFocus() && FocusedRenamesSpoken() &&
               std::ranges::find(renamed, cells_.cursor) != renamed.end();
    }

    const AccessibleCells& Cells() const override { return cells_; }

    QRect CellRect(int index) const override { return Shown(cellBounds_[std::size_t(index)]); }

protected:
    // The picture and the overlay over it are replayed by the painter straight into the window's
    // buffer, in device pixels, so that they are as sharp as the text around it at any size and
    // scale factor. Nothing is kept between repaints, and only what is being repainted is drawn,
    // only where the screen shows it: a window far larger than the screen costs no more than one
    // that fills it.
    void paintEvent(QPaintEvent* event) override
    {
        visible_ = Visible();
        const QRegion area = event->region() & visible_;
        if (area.isEmpty())
            return;
        QPainter painter(this);
        painter.setClipRegion(area);
        const int side = Side();
        const TBitmap& picture = owner_.Picture().Bitmap();
        if (side <= 0 || picture.Width() <= 0 || picture.Height() <= 0) {
            painter.fillRect(rect(), palette().window());
            return;
        }
        // From here on the painter works in the device pixels of the board's grid; the clip stays
        // where it was set.
        const qreal ratio = devicePixelRatioF();
        const DeviceGrid grid = Grid(painter.deviceTransform().map(QPointF(0, 0)));
        painter.setTransform(
            QTransform::fromTranslate(grid.shift.x() / ratio, grid.shift.y() / ratio).scale(1 / ratio, 1 / ratio));
        const int squareSide = grid.squareSide;
        // Only the strips beside or below the square show the background.
        painter.fillRect(QRect(squareSide, 0, grid.covered.width() - squareSide, grid.covered.height()), palette().window());
        painter.fillRect(QRect(0, squareSide, squareSide, grid.covered.height() - squareSide), palette().window());
        // Lines at the picture's edges reach beyond it: what is drawn stays inside the square.
        const QRect square(0, 0, squareSide, squareSide);
        // Each part of the area on its own, so that only the operations that reach into it are drawn.
        for (const QRect& part : area) {
            const QRect device =
                QRectF(QPointF(part.topLeft()) * ratio - grid.shift, QSizeF(part.size()) * ratio).toAlignedRect() & square;
            if (device.isEmpty())
                continue;
            painter.setClipRect(device);
            Replay(painter, picture.Operations(), grid.scale, device);
            Replay(painter, owner_.Overlay().Operations(), grid.scale, device);
        }
    }

    // Where the window moves, what the screen shows of the control may change.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move && Visible() != visible_)
            update();
        return QWidget::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        Fire(owner_.OnResize, owner_);
    }

    // Qt tells screen readers of the control's focus once this returns; the cursor cell's focus is
    // told after it, so that what a screen reader reads and keeps from now on is the cell. Qt's own
    // handlers, which only repaint the whole control, are left out: what shows the focus repaints
    // its own part.
    void focusInEvent(QFocusEvent* event) override
    {
        focusedByKey_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        Fire(owner_.OnEnter, owner_);
        QMetaObject::invokeMethod(
            this, [this] { FocusCell(*this, cells_.cursor); }, Qt::QueuedConnection);
    }

    void focusOutEvent(QFocusEvent*) override { Fire(owner_.OnExit, owner_); }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (const auto key = KeyCodeOf(event->key(), event->modifiers(), ScreenReaderRunning())) {
            if (owner_.OnKeyDown)
                Handle([&] { owner_.OnKeyDown(&owner_, *key, ShiftOf(event->modifiers())); });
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
                Handle([&] { owner_.OnMouseDown(&owner_, mbLeft, ShiftOf(touch->modifiers()), at.x(), at.y()); });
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
        const TShiftState shift = ShiftOf(event->modifiers());
        const QPoint at = event->position().toPoint();
        Handle([&] { owner_.OnMouseDown(&owner_, button, shift, at.x(), at.y()); });
    }

    // Only a pointer hovers: a move made from a finger on a touch screen is no hover.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen)
            return;
        if (owner_.OnMouseMove) {
            const QPoint at = event->position().toPoint();
            owner_.OnMouseMove(&owner_, ShiftOf(event->modifiers()), at.x(), at.y());
        }
    }

    void leaveEvent(QEvent* event) override
    {
        QWidget::leaveEvent(event);
        Fire(owner_.OnMouseLeave, owner_);
    }

private:
    // The part of the control that lies on its screen.
    QRect Visible() const
    {
        const QRect screenArea = screen()->geometry();
        return rect() & QRect(mapFromGlobal(screenArea.topLeft()), screenArea.size());
    }

    TImage& owner_;
    QRect visible_;     // the part of the control on the screen when it was last painted
    std::unique_ptr<TAlarm> frames_ = NewAlarm([this] { Fire(owner_.OnFrame, owner_); });
    // What the picture drew when its changes were last sent to the screen.
    std::vector<TDrawOperation> shownPicture_;
    int shownWidth_ = 0;
    bool comparePending_ = false;
    bool focusedByKey_ = false;  // whether the focus came by Tab or Shift+Tab
    AccessibleCells cells_;
    std::vector<TRect> cellBounds_;  // in picture pixels
};

ImageView& ViewOf(TImage& image) { return *static_cast<ImageView*>(image.widget().widget.data()); }

const ImageView& ViewOf(const TImage& image) { return *static_cast<const ImageView*>(image.widget().widget.data()); }

}  // namespace

TImage::TImage(TControl& parent) : TControl(Wrap(new ImageView(parent.widget().widget, *this)))
{
    ImageView* view = &ViewOf(*this);
    picture_.Bitmap().Canvas().OnChange = [view](TObject*) { view->PictureChanged(); };
}

void TImage::RepaintRect(const TRect& PictureRect) { ViewOf(*this).RepaintRect(PictureRect); }

std::optional<TPoint> TImage::PicturePoint(int X, int Y) const
{
    return ViewOf(*this).PicturePoint(X, Y);
}

bool TImage::Focused() const { return widget().widget->hasFocus(); }

bool TImage::FocusedByKey() const { return Focused() && ViewOf(*this).FocusedByKey(); }

void TImage::SetFrameTicks(bool on) { ViewOf(*this).SetFrameTicks(on); }

bool TImage::FrameTicks() const { return ViewOf(*this).FrameTicks(); }

bool TImage::SetAccessibleCells(const std::vector<TAccessibleCell>& Cells, int Cursor)
{
    AccessibleCells cells{{}, Cursor};
    std::vector<TRect> bounds;
    cells.names.reserve(Cells.size());
    bounds.reserve(Cells.size());
    for (const TAccessibleCell& cell : Cells) {
        cells.names.push_back(ToQString(cell.Name));
        bounds.push_back(cell.Bounds);
    }
    return ViewOf(*this).SetCells(std::move(cells), std::move(bounds));
}
