// The window: its caption, font, palette and icon, what it tells screen readers, and the input it sees.
#include "platform/accessibility.h"
#include "platform/form.h"
#include "platform/gamepad.h"
#include "platform/handling.h"
#include "platform/icon.h"
#include "platform/painting.h"
#include "platform/widget.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The window's text color is dark, whatever the desktop's palette, so the window keeps the light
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
// handles it, and of its activation once Qt has given the focus to a widget in it.
class WindowWatch : public QObject {
public:
    WindowWatch(QWidget& window, TForm& form) : QObject(&window), window_(window), form_(form)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &window_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            Tell(ikKey);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            Tell(ikPointer);
            break;
        case QEvent::WindowActivate:
            if (widget == &window_)
                QTimer::singleShot(0, this, [this] {
                    if (form_.OnActivate && window_.isActiveWindow())
                        form_.OnActivate(&form_);
                });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Tell(TInputKind kind)
    {
        if (form_.OnInput)
            form_.OnInput(&form_, kind);
    }

    QWidget& window_;
    TForm& form_;
};

QWidget* NewWindow()
{
    ExposeAccessibly();
    return new Container<QWidget>();
}

std::vector<TForm*> forms;
int handlersRunning = 0;

// A pad's press goes to the active window, as a key's does.
void PressPadKey(std::uint16_t key)
{
    for (TForm* form : std::vector<TForm*>(forms)) {
        if (!form->OnPadKey || !form->widget().widget->isActiveWindow())
            continue;
        if (form->OnInput)
            form->OnInput(form, ikKey);
        Handle([form, key] { form->OnPadKey(form, key, 0); });
    }
}

}  // namespace

// The pads are read while there is a window, from once the event loop runs: looking for them
// does not hold up the window's first showing.
TForm::TForm() : TControl(Wrap(NewWindow()))
{
    new WindowWatch(*widget().widget.data(), *this);
    if (forms.empty())
        QTimer::singleShot(0, widget().widget.data(), [] { StartReadingPads(PressPadKey); });
    forms.push_back(this);
}

TForm::~TForm()
{
    std::erase(forms, this);
    if (forms.empty())
        StopReadingPads();
}

// A handler that runs another, as a click run from a key, makes one event.
void Handle(const std::function<void()>& handler)
{
    ++handlersRunning;
    handler();
    if (--handlersRunning > 0)
        return;
    for (TForm* form : std::vector<TForm*>(forms))
        if (form->OnHandled)
            form->OnHandled(form);
}

void TForm::SetCaption(const std::string& caption) { widget().widget->setWindowTitle(ToQString(caption)); }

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
    QWidget* widget = this->widget().widget;
    widget->setFont(qfont);
    widget->setPalette(PaletteFor(ToQColor(font.Color)));
    // Asking about the face picked is quick; every installed face is looked at only when there is
    // none or it has no Japanese.
    return (!picked.isEmpty() && QFontDatabase::writingSystems(picked).contains(QFontDatabase::Japanese)) ||
           !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

void TForm::SetIcon(const char* const* xpm)
{
    QWidget* window = widget().widget.data();
    const QPixmap small(xpm);
    window->setWindowIcon(QIcon(small));
    // Sending every size to the windowing system takes a while: the larger ones follow once the
    // event loop runs, so that they do not hold up the window's first showing.
    // The program run from its build folder finds the theme's files beside it.
    QTimer::singleShot(0, window, [window, small] {
        const QStringList themes{QCoreApplication::applicationDirPath() + "/icons/hicolor", INSTALLED_ICON_THEME};
        window->setWindowIcon(IconWithThemeFiles(small, QGuiApplication::desktopFileName(), themes));
    });
}

void TForm::Announce(const std::string& text) { Notify(*widget().widget.data(), ToQString(text)); }

void TForm::DoCreate()
{
    if (OnCreate)
        Handle([this] { OnCreate(this); });
}

void TForm::DoDestroy()
{
    if (OnDestroy)
        OnDestroy(this);
}

