// Window, panel, button, label and status bar on Qt Widgets, and the layout of aligned controls.
#include "platform/controls.h"
#include "platform/accessibility.h"
#include "platform/icon.h"
#include "platform/pixels.h"
#include "platform/widget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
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

// The window's text colour is dark, whatever the desktop's palette, so the window keeps the light
// backgrounds it reads on: a light grey for window, panel and buttons, the rest derived from it.
QPalette PaletteFor(const QColor& text)
{
    QPalette palette(QColor(239, 239, 239));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        // Greyed, and still 6 : 1 against the window's grey.
        palette.setColor(QPalette::Disabled, role, QColor(90, 90, 90));
    }
    return palette;
}

// Tells the window of every key press, mouse press and touch in it, before the widget it is for
// handles it.
class InputWatch : public QObject {
public:
    InputWatch(QWidget& window, TForm& form) : QObject(&window), window_(window), form_(form)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &window_ || !form_.OnInput)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            form_.OnInput(&form_, ikKey);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            form_.OnInput(&form_, ikPointer);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
    TForm& form_;
};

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

}  // namespace

std::unique_ptr<TControl::Widget> Wrap(QWidget* widget)
{
    auto wrapped = std::make_unique<TControl::Widget>();
    wrapped->widget = widget;
    return wrapped;
}

QWidget* WidgetOf(TControl& control) { return control.widget().widget; }

QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string ToStdString(const QString& text) { return text.toUtf8().toStdString(); }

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

void TControl::SetEnabled(bool enabled) { widget_->widget->setEnabled(enabled); }

bool TControl::Enabled() const { return widget_->widget->isEnabled(); }

void TControl::SetAccessibleName(const std::string& name) { widget_->widget->setAccessibleName(ToQString(name)); }

namespace {

QWidget* NewWindow()
{
    ExposeAccessibly();
    return new Container<QWidget>();
}

}  // namespace

TForm::TForm() : TControl(Wrap(NewWindow())) { new InputWatch(*WidgetOf(*this), *this); }

void TForm::SetCaption(const std::string& caption) { WidgetOf(*this)->setWindowTitle(ToQString(caption)); }

std::string TForm::Caption() const { return ToStdString(widget().widget->windowTitle()); }

bool TForm::SetFont(const TFont& font)
{
    // The faces are looked up in the list of installed families: asking Qt whether a family exists
    // makes it resolve aliases through fontconfig, which for a missing face is a search of every
    // font. Only the face picked is set: a second one would make Qt ask fontconfig for fallbacks the
    // same way; missing characters still fall back when they occur.
    QFont qfont;
    QString picked;
    const QStringList installed = QFontDatabase::families();
    std::vector<std::string> faces{font.Name};
    faces.insert(faces.end(), font.Substitutes.begin(), font.Substitutes.end());
    for (const std::string& face : faces) {
        if (installed.contains(ToQString(face))) {
            picked = ToQString(face);
            qfont.setFamily(picked);
            break;
        }
    }
    qfont.setPixelSize(std::max(1, std::abs(font.Height)));
    QWidget* widget = WidgetOf(*this);
    widget->setFont(qfont);
    widget->setPalette(PaletteFor(ToQColor(font.Color)));
    // Asking about the face picked is quick; every installed face is looked at only when there is
    // none or it has no Japanese.
    return (!picked.isEmpty() && QFontDatabase::writingSystems(picked).contains(QFontDatabase::Japanese)) ||
           !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

void TForm::SetIcon(const char* const* xpm)
{
    QWidget* window = WidgetOf(*this);
    const QPixmap small(xpm);
    window->setWindowIcon(QIcon(small));
    // Sending every size to the windowing system takes a while: the larger ones follow once the
    // event loop runs, so that they do not hold up the window's first showing.
    QTimer::singleShot(0, window, [window, small] { window->setWindowIcon(IconWithResources(small, ":/icons")); });
}

void TForm::Announce(const std::string& text) { Notify(*WidgetOf(*this), ToQString(text)); }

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

