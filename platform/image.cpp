// The image control: its picture shown in the largest square that fits, and its mouse presses.
#include "platform/controls.h"
#include "platform/qt_bridge.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

class ImageView : public QWidget {
public:
    ImageView(QWidget* parent, TImage& owner) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

    void PictureChanged()
    {
        shownSide_ = -1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const int side = std::min(width(), height());
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const QImage& picture = owner_.Picture().Bitmap().pixels().image;
        if (side <= 0 || picture.isNull())
            return;
        // Area-averaged scaling keeps thin lines visible when the picture is shown much smaller.
        if (side != shownSide_) {
            shown_ = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            shownSide_ = side;
        }
        painter.drawImage(0, 0, shown_);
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
        TShiftState shift = 0;
        const Qt::KeyboardModifiers keys = event->modifiers();
        if (keys & Qt::ShiftModifier)
            shift |= ssShift;
        if (keys & Qt::AltModifier)
            shift |= ssAlt;
        if (keys & Qt::ControlModifier)
            shift |= ssCtrl;
        const Qt::MouseButtons held = event->buttons();
        if (held & Qt::LeftButton)
            shift |= ssLeft;
        if (held & Qt::RightButton)
            shift |= ssRight;
        if (held & Qt::MiddleButton)
            shift |= ssMiddle;
        const QPoint at = event->position().toPoint();
        owner_.OnMouseDown(&owner_, button, shift, at.x(), at.y());
    }

private:
    TImage& owner_;
    QImage shown_;
    int shownSide_ = -1;
};

}  // namespace

TImage::TImage(TControl& parent) : TControl(Wrap(new ImageView(WidgetOf(parent), *this)))
{
    auto* view = static_cast<ImageView*>(WidgetOf(*this));
    picture_.Bitmap().pixels().changed = [view] { view->PictureChanged(); };
}

