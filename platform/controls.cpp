// Window, controls, timer and application object on Qt Widgets.
#include "platform/controls.h"
#include "platform/qt_bridge.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace {

const char* const alignProperty = "pitaroAlign";
const char* const tabOrderProperty = "pitaroTabOrder";

// Lays out aligned children the way the window expects: top strips from the top down,
// bottom strips from the bottom up, and the client control in what is left.
void ArrangeChildren(QWidget& parent)
{
    QRect free = parent.contentsRect();
    QWidget* client = nullptr;
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow())
            continue;
        switch (child->property(alignProperty).toInt()) {
        case alTop:
            child->setGeometry(free.left(), free.top(), free.width(), child->height());
            free.setTop(free.top() + child->height());
            break;
        case alBottom:
            child->setGeometry(free.left(), free.bottom() + 1 - child->height(), free.width(), child->height());
            free.setBottom(free.bottom() - child->height());
            break;
        case alClient:
            client = child;
            break;
        default:
            break;
        }
    }
    if (client)
        client->setGeometry(free.left(), free.top(), std::max(free.width(), 0), std::max(free.height(), 0));
}

template <class Base>
class Container : public Base {
public:
    using Base::Base;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Base::resizeEvent(event);
        ArrangeChildren(*this);
    }
};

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

std::unique_ptr<TControl::Widget> Wrap(QWidget* widget)
{
    auto wrapped = std::make_unique<TControl::Widget>();
    wrapped->widget = widget;
    return wrapped;
}

QWidget* WidgetOf(TControl& control) { return control.widget().widget; }

QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

TControl::TControl(std::unique_ptr<Widget> widget) : widget_(std::move(widget)) {}

// A parent deletes its Qt children with itself, so a child may already be gone here.
TControl::~TControl() { delete widget_->widget.data(); }

void TControl::SetBounds(int left, int top, int width, int height)
{
    QWidget* widget = widget_->widget;
    if (widget->isWindow()) {
        widget->move(left, top);
        widget->resize(width, height);
    } else {
        widget->setGeometry(left, top, width, height);
    }
    ArrangeChildren(*widget);
}

int TControl::Left() const { return widget_->widget->x(); }

int TControl::Top() const { return widget_->widget->y(); }

int TControl::Width() const { return widget_->widget->width(); }

int TControl::Height() const { return widget_->widget->height(); }

void TControl::SetAlign(TAlign align)
{
    QWidget* widget = widget_->widget;
    widget->setProperty(alignProperty, int(align));
    if (widget->parentWidget())
        ArrangeChildren(*widget->parentWidget());
}

void TControl::SetTabOrder(int tabOrder)
{
    QWidget* widget = widget_->widget;
    widget->setProperty(tabOrderProperty, tabOrder);
    QWidget* parent = widget->parentWidget();
    if (!parent)
        return;
    std::vector<QWidget*> ordered;
    for (QObject* object : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(object);
        if (sibling && sibling->property(tabOrderProperty).isValid())
            ordered.push_back(sibling);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](QWidget* a, QWidget* b) {
        return a->property(tabOrderProperty).toInt() < b->property(tabOrderProperty).toInt();
    });
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

void TControl::SetAccessibleName(const std::string& name) { widget_->widget->setAccessibleName(ToQString(name)); }

TForm::TForm() : TControl(Wrap(new Container<QWidget>())) {}

void TForm::SetCaption(const std::string& caption) { WidgetOf(*this)->setWindowTitle(ToQString(caption)); }

std::string TForm::Caption() const { return ToStdString(widget().widget->windowTitle()); }

void TForm::SetFont(const TFont& font)
{
    QFont qfont;
    // A Japanese face that is installed stands in when the named one is not.
    qfont.setFamilies({ToQString(font.Name), "IPAPGothic", "IPAGothic", "Noto Sans CJK JP"});
    qfont.setPixelSize(std::max(1, std::abs(font.Height)));
    QWidget* widget = WidgetOf(*this);
    widget->setFont(qfont);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, ToQColor(font.Color));
    palette.setColor(QPalette::ButtonText, ToQColor(font.Color));
    widget->setPalette(palette);
}

void TForm::SetIcon(const char* const* xpm) { WidgetOf(*this)->setWindowIcon(QIcon(QPixmap(xpm))); }

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoDestroy()
{
    if (OnDestroy)
        OnDestroy(this);
}

TPanel::TPanel(TControl& parent) : TControl(Wrap(new Container<QFrame>(WidgetOf(parent))))
{
    auto* frame = static_cast<QFrame*>(WidgetOf(*this));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
}

TButton::TButton(TControl& parent) : TControl(Wrap(new QPushButton(WidgetOf(parent))))
{
    QObject::connect(static_cast<QPushButton*>(WidgetOf(*this)), &QPushButton::clicked, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TButton::SetCaption(const std::string& caption)
{
    static_cast<QPushButton*>(WidgetOf(*this))->setText(ToQString(caption));
}

std::string TButton::Caption() const
{
    return ToStdString(static_cast<QPushButton*>(widget().widget.data())->text());
}

TLabel::TLabel(TControl& parent) : TControl(Wrap(new QLabel(WidgetOf(parent)))) {}

void TLabel::SetCaption(const std::string& caption)
{
    auto* label = static_cast<QLabel*>(WidgetOf(*this));
    label->setText(ToQString(caption));
    label->adjustSize();
}

std::string TLabel::Caption() const { return ToStdString(static_cast<QLabel*>(widget().widget.data())->text()); }

namespace {

QLabel* SimpleLine(const TStatusBar& bar) { return bar.widget().widget->findChild<QLabel*>(); }

}  // namespace

TStatusBar::TStatusBar(TControl& parent) : TControl(Wrap(new QStatusBar(WidgetOf(parent))))
{
    auto* bar = static_cast<QStatusBar*>(WidgetOf(*this));
    bar->setSizeGripEnabled(false);
    bar->addWidget(new QLabel(bar), 1);
    SetAlign(alBottom);
}

void TStatusBar::SetSimpleText(const std::string& text) { SimpleLine(*this)->setText(ToQString(text)); }

std::string TStatusBar::SimpleText() const { return ToStdString(SimpleLine(*this)->text()); }

TImage::TImage(TControl& parent) : TControl(Wrap(new ImageView(WidgetOf(parent), *this)))
{
    auto* view = static_cast<ImageView*>(WidgetOf(*this));
    picture_.Bitmap().pixels().changed = [view] { view->PictureChanged(); };
}

struct TTimer::Clock {
    QTimer timer;
};

TTimer::TTimer() : clock_(std::make_unique<Clock>())
{
    clock_->timer.setInterval(1000);
    QObject::connect(&clock_->timer, &QTimer::timeout, [this] {
        if (clock_->timer.isActive() && OnTimer)
            OnTimer(this);
    });
}

TTimer::~TTimer() = default;

bool TTimer::Enabled() const { return clock_->timer.isActive(); }

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == Enabled())
        return;
    if (enabled)
        clock_->timer.start();
    else
        clock_->timer.stop();
}

int TTimer::Interval() const { return clock_->timer.interval(); }

void TTimer::SetInterval(int interval) { clock_->timer.setInterval(interval); }

struct TApplication::Session {
    int argc = 1;
    char name[7] = "pitaro";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> qt;
};

TApplication::TApplication() : session_(std::make_unique<Session>()) {}

TApplication::~TApplication()
{
    forms_.clear();
    session_->qt.reset();
}

void TApplication::SetTitle(const std::string& title) { QCoreApplication::setApplicationName(ToQString(title)); }

void TApplication::Initialize()
{
    // The game takes no command line, so Qt sees only the program's name.
    session_->qt = std::make_unique<QApplication>(session_->argc, session_->argv);
    QGuiApplication::setDesktopFileName("pitaro");
}

void TApplication::Run()
{
    QWidget* main = WidgetOf(*forms_.front());
    // Handheld-class platforms have one screen and no window manager: the window takes all of it.
    const QString platform = QGuiApplication::platformName();
    if (platform == "eglfs" || platform == "linuxfb" || platform == "vkkhrdisplay")
        main->showFullScreen();
    else
        main->show();
    session_->qt->exec();
}
