// The application object: the windowing system's connection, the main window and the event loop.
#include "platform/application.h"
#include "platform/widget.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <QSocketNotifier>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt's messages while the windowing system comes up. They are held back, because a failure to
// start ends in two lines of our own instead of Qt's abort, and passed on unchanged once it is up.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct PlatformTried {
    QString name;
    bool installed;
};

std::vector<HeldMessage> heldMessages;
std::vector<PlatformTried> platformsTried;
QString problem;  // why a platform that started cannot show the window

QString Describe(const PlatformTried& platform)
{
    if (!platform.installed)
        return QString("the Qt platform \"%1\", which is not installed").arg(platform.name);
    if (platform.name == "xcb") {
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return "an X11 display, but DISPLAY is not set";
        return QString("the X11 display \"%1\"").arg(display);
    }
    if (platform.name.startsWith("wayland")) {
        const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0");
        return QString("the Wayland display \"%1\", where no compositor answers").arg(display);
    }
    if (!problem.isEmpty())
        return QString("the Qt platform \"%1\", %2").arg(platform.name, problem);
    return QString("the Qt platform \"%1\", which could not start").arg(platform.name);
}

[[noreturn]] void FailToStart(const QString& qtReason)
{
    QStringList tried;
    for (const PlatformTried& platform : platformsTried)
        tried.append(Describe(platform));
    const QString detail = tried.isEmpty() ? qtReason.section('\n', 0, 0) : "tried " + tried.join(", then ");
    std::fprintf(stderr, "pitaro: no display could be opened to show the window\npitaro: %s\n",
                 detail.toLocal8Bit().constData());
    // Exit, not abort: a missing display is the user's set-up, not a crash worth a core file.
    std::_Exit(EXIT_FAILURE);
}

// Memory running out is the machine's state, not a crash worth a core file: wherever it happens,
// the program says so and ends. Any other exception left uncaught aborts as it would.
[[noreturn]] void EndOnMemoryRunOut()
{
    try {
        if (const std::exception_ptr left = std::current_exception())
            std::rethrow_exception(left);
    } catch (const std::bad_alloc&) {
        std::fputs("pitaro: memory ran out\n", stderr);
        std::_Exit(EXIT_FAILURE);
    } catch (...) {
    }
    std::abort();
}

// Limits far below any system's defaults, under which the libraries that show the window crash
// or abort, are said in a line before they start.
void RefuseLimitsTooSmall()
{
    struct Limit {
        int resource;
        rlim_t least, unit;
        const char *name, *units;
    };
    static constexpr Limit limits[] = {{RLIMIT_NOFILE, 32, 1, "ulimit -n", ""}, {RLIMIT_STACK, 256 << 10, 1 << 10, "ulimit -s", " KiB"}};
    for (const Limit& limit : limits) {
        rlimit now = {};
        if (getrlimit(limit.resource, &now) == 0 && now.rlim_cur != RLIM_INFINITY && now.rlim_cur < limit.least) {
            std::fprintf(stderr, "pitaro: %s is %llu%s: the libraries that show the window need at least %llu%s\n",
                         limit.name, static_cast<unsigned long long>(now.rlim_cur / limit.unit), limit.units,
                         static_cast<unsigned long long>(limit.least / limit.unit), limit.units);
            std::_Exit(EXIT_FAILURE);
        }
    }
}

// A platform that started but cannot show the window fails the start like one that did not start.
[[noreturn]] void FailToStartOn(const QString& why)
{
    platformsTried = {{QGuiApplication::platformName(), true}};
    problem = why;
    FailToStart(why);
}

void HoldStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    static const QRegularExpression pluginFailed(R"re(Could not (load|find) the Qt platform plugin "([^"]*)")re");
    const QRegularExpressionMatch failed = pluginFailed.match(text);
    if (failed.hasMatch())
        platformsTried.push_back({failed.captured(2), failed.captured(1) == "load"});
    if (type == QtFatalMsg)
        FailToStart(text);
    heldMessages.push_back({type, context.category, text});
}

// While one lives, Qt's messages are held back, and a fatal one is a failure to start.
class StartUpMessages {
public:
    StartUpMessages() : passOn_(qInstallMessageHandler(HoldStartUpMessage)) {}
    ~StartUpMessages()
    {
        qInstallMessageHandler(passOn_);
        for (const HeldMessage& held : heldMessages)
            passOn_(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()), held.text);
        heldMessages.clear();
        platformsTried.clear();
    }
    StartUpMessages(const StartUpMessages&) = delete;
    StartUpMessages& operator=(const StartUpMessages&) = delete;

private:
    QtMessageHandler passOn_;
};


// Keeps the whole window, with the frame the window manager gave it, on the screen's available area:
// moved there when it does not fit where it stands, and given the whole area when even its size does
// not fit. The frame is known once the window is first exposed.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QWidget& window) : QObject(&window), window_(window)
    {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            Fit();
        }
        return false;
    }

private:
    void Fit()
    {
        const QRect available = window_.screen()->availableGeometry();
        const QRect frame = window_.frameGeometry();
        if (available.contains(frame))
            return;
        if (frame.width() > available.width() || frame.height() > available.height()) {
            const QMargins margins = window_.windowHandle()->frameMargins();
            window_.setGeometry(available.marginsRemoved(margins));
            return;
        }
        window_.move(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()),
                     std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    }

    QWidget& window_;
};

// The session's end (SIGTERM, SIGHUP) or Ctrl+C closes the window as its close button does, so
// that the program ends the same clean way. The handler only writes to a pipe, which the event
// loop reads, and starts a timer: where the loop is held up, by a long paint or a thread Qt waits
// for, the program ends all the same when it rings, with the status of a clean end. It writes no
// files, so nothing is lost.
int quitPipe[2] = {-1, -1};
timer_t quitDeadline;
bool quitDeadlineMade = false;
// Built with AddressSanitizer, the normal end takes longer, and LeakSanitizer reports only at it:
// that build gives the loop seconds, so that every program its tests end is checked for leaks.
#if defined(__SANITIZE_ADDRESS__)
constexpr timespec quitWithin = {10, 0};
#else
constexpr timespec quitWithin = {0, 400'000'000};
#endif

void RequestQuit(int)
{
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(quitPipe[1], &byte, 1);
    if (quitDeadlineMade) {
        itimerspec deadline = {};
        // A second request leaves the first deadline as it is.
        if (timer_gettime(quitDeadline, &deadline) == 0 && deadline.it_value.tv_sec == 0 &&
            deadline.it_value.tv_nsec == 0) {
            deadline.it_value = quitWithin;
            timer_settime(quitDeadline, 0, &deadline, nullptr);
        }
    }
}

void QuitNow(int) { std::_Exit(EXIT_SUCCESS); }

}  // namespace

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
    std::set_terminate(EndOnMemoryRunOut);
    RefuseLimitsTooSmall();
    // From here on the session's end or Ctrl+C closes the window once the event loop runs, however
    // early it comes.
    if (pipe2(quitPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        sigevent ring = {};
        ring.sigev_notify = SIGEV_SIGNAL;
        ring.sigev_signo = SIGALRM;
        struct sigaction now = {};
        now.sa_handler = QuitNow;
        sigemptyset(&now.sa_mask);
        quitDeadlineMade = sigaction(SIGALRM, &now, nullptr) == 0 &&
                           timer_create(CLOCK_MONOTONIC, &ring, &quitDeadline) == 0;
        struct sigaction quit = {};
        quit.sa_handler = RequestQuit;
        sigemptyset(&quit.sa_mask);
        quit.sa_flags = SA_RESTART;
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            sigaction(signal, &quit, nullptr);
    }
    // Each thread that allocates would get a malloc arena of its own, and with it 64 MiB of address
    // space held in reserve. Only the user-interface thread allocates much, and under a limit on
    // address space those reservations, one for each of Qt's helper threads, would leave the pictures'
    // pixels without memory.
    mallopt(M_ARENA_MAX, 1);
    // With no session bus to be found, libdbus would start one for the accessibility bridge, a
    // daemon that outlives the game; and with no bus, nothing could listen to the bridge anyway.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        struct stat bus = {};
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty() || stat((runtime + "/bus").constData(), &bus) != 0 || !S_ISSOCK(bus.st_mode))
            qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    StartUpMessages held;
    // The game takes no command line, so Qt sees only the program's name.
    session_->qt = std::make_unique<QApplication>(session_->argc, session_->argv);
    if (QGuiApplication::screens().isEmpty())
        FailToStartOn("which found no screen");
    // That platform shows Vulkan surfaces only, never a window of widgets.
    if (QGuiApplication::platformName() == "vkkhrdisplay")
        FailToStartOn("which shows Vulkan surfaces only");
    QGuiApplication::setDesktopFileName("pitaro");
}

void TApplication::Run()
{
    QWidget* main = forms_.front()->widget().widget;
    // A scale factor of zero, below zero, too small to leave the window a pixel, or no number at
    // all, would show no window and leave the program running unseen.
    const qreal scale = main->devicePixelRatioF();
    if (!(std::min(main->width(), main->height()) * scale >= 1)) {
        const QString factor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                   ? "QT_SCALE_FACTOR=" + qEnvironmentVariable("QT_SCALE_FACTOR")
                                   : QString::number(scale);
        std::fprintf(stderr, "pitaro: the scale factor %s leaves the window no pixel to show\n",
                     factor.toLocal8Bit().constData());
        std::_Exit(EXIT_FAILURE);
    }
    {
        StartUpMessages held;
        // X11 takes the class of the window's WM_CLASS from the application's name when the window
        // is first shown, and keeps it. The class must be the ASCII name that desktop entries match
        // windows by, while the name everything else shows, the accessibility bus included, stays
        // the title.
        const QString title = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName("pitaro");
        // Handheld-class platforms have one screen and no window manager: the window takes all of it.
        const QString platform = QGuiApplication::platformName();
        if (platform == "eglfs" || platform == "linuxfb")
            main->showFullScreen();
        else
            main->show();
        QCoreApplication::setApplicationName(title);
    }
    // On Wayland the compositor alone places and sizes windows: a window placed by the program would
    // only be given its own size again, rounded through the scale factor, which may then be larger
    // than the compositor allows.
    if (!QGuiApplication::platformName().startsWith("wayland"))
        new ScreenFit(*main);

    std::unique_ptr<QSocketNotifier> quitRequests;
    if (quitPipe[0] >= 0) {
        quitRequests = std::make_unique<QSocketNotifier>(quitPipe[0], QSocketNotifier::Read);
        QObject::connect(quitRequests.get(), &QSocketNotifier::activated, main, &QWidget::close);
    }
    session_->qt->exec();
}
