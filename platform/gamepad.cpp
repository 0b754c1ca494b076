// The game controllers through SDL: pads taken up as they come, their buttons and directions read
// only while a pad is there to read, a held direction repeating as a held key does.
#include "platform/gamepad.h"

#include "platform/clock.h"
#include "platform/input.h"

#include <SDL.h>

#include <QFileSystemWatcher>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A pad's reports come every few milliseconds: it is read as often. After the system's input
// devices change, a new pad is looked for a while, until its device is ready to be opened.
constexpr int readEvery = 10;
constexpr int lookEvery = 100;
constexpr int looksAfterAChange = 20;
// A held direction repeats as keys do by default on X11 and Wayland desktops: after half a second,
// then 30 times a second.
constexpr int repeatAfter = 500;
constexpr int repeatEvery = 33;
// The stick points where it leans more than half way, and stops pointing below three eighths, so
// that a stick held near the edge of its dead zone does not flicker.
constexpr int leanToPoint = 16384;
constexpr int leanToStop = 12288;

std::optional<std::uint16_t> KeyOf(std::uint8_t button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return VK_GAMEPAD_A;
    case SDL_CONTROLLER_BUTTON_B:
        return VK_GAMEPAD_B;
    case SDL_CONTROLLER_BUTTON_X:
        return VK_GAMEPAD_X;
    case SDL_CONTROLLER_BUTTON_Y:
        return VK_GAMEPAD_Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return VK_GAMEPAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return VK_GAMEPAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return VK_GAMEPAD_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return VK_GAMEPAD_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return VK_GAMEPAD_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return VK_GAMEPAD_DPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_START:
        return VK_GAMEPAD_MENU;
    case SDL_CONTROLLER_BUTTON_BACK:
        return VK_GAMEPAD_VIEW;
    default:
        return std::nullopt;
    }
}

bool IsDirection(std::uint16_t key) { return key >= VK_GAMEPAD_DPAD_UP && key <= VK_GAMEPAD_DPAD_RIGHT; }

class Pads {
public:
    explicit Pads(std::function<void(std::uint16_t)> press)
        : press_(std::move(press)), reading_(NewAlarm([this] { Read(); })), repeating_(NewAlarm([this] { Repeat(); }))
    {
        // The program ends on its own signals, and reads pads while its window is active, which
        // SDL, having no window of its own, cannot tell.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        working_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!working_)
            return;
        watcher_.addPath("/dev/input");
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { LookAgain(); });
        Read();
    }

    ~Pads()
    {
        if (!working_)
            return;
        for (SDL_GameController* pad : open_)
            SDL_GameControllerClose(pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    void LookAgain()
    {
        if (!working_)
            return;
        looksLeft_ = looksAfterAChange;
        Read();
    }

private:
    // Takes what SDL has read since, then reads on as often as a pad, or a pad being looked for,
    // needs; with neither, not at all.
    void Read()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Take(event);
        const int every = !open_.empty() ? readEvery : looksLeft_ > 0 ? lookEvery : 0;
        if (open_.empty() && looksLeft_ > 0)
            --looksLeft_;
        if (every == 0)
            reading_->Stop();
        else if (!reading_->Active() || every != interval_)
            reading_->Start(interval_ = every);
    }

    void Take(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
                open_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(open_, [&](SDL_GameController* pad) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which)
                    return false;
                SDL_GameControllerClose(pad);
                return true;
            });
            if (held_ && held_->pad == event.cdevice.which)
                Release();
            std::erase_if(sticks_, [&](const Stick& stick) { return stick.pad == event.cdevice.which; });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const auto key = KeyOf(event.cbutton.button))
                Press(*key, event.cbutton.which);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (const auto key = KeyOf(event.cbutton.button); key && held_ && held_->key == *key &&
                                                              held_->pad == event.cbutton.which)
                Release();
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                Lean(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        default:
            break;
        }
    }

    void Press(std::uint16_t key, SDL_JoystickID pad)
    {
        if (IsDirection(key)) {
            held_ = Held{key, pad};
            repeating_->Start(repeatAfter);
        }
        press_(key);
    }

    void Release()
    {
        held_.reset();
        repeating_->Stop();
    }

    void Repeat()
    {
        if (!held_) {
            repeating_->Stop();
            return;
        }
        repeating_->Start(repeatEvery);
        press_(held_->key);
    }

    // The stick points the way it leans most, once past the dead zone, as the d-pad does.
    void Lean(SDL_JoystickID pad, std::uint8_t axis, std::int16_t value)
    {
        auto stick = std::find_if(sticks_.begin(), sticks_.end(), [pad](const Stick& s) { return s.pad == pad; });
        if (stick == sticks_.end())
            stick = sticks_.insert(sticks_.end(), Stick{pad, 0, 0, std::nullopt});
        (axis == SDL_CONTROLLER_AXIS_LEFTX ? stick->x : stick->y) = value;
        const int x = stick->x;
        const int y = stick->y;
        const int lean = std::max(std::abs(x), std::abs(y));
        std::optional<std::uint16_t> points = stick->points;
        if (lean >= leanToPoint || (points && lean >= leanToStop)) {
            if (std::abs(x) >= std::abs(y))
                points = x < 0 ? VK_GAMEPAD_DPAD_LEFT : VK_GAMEPAD_DPAD_RIGHT;
            else
                points = y < 0 ? VK_GAMEPAD_DPAD_UP : VK_GAMEPAD_DPAD_DOWN;
        } else {
            points.reset();
        }
        if (points == stick->points)
            return;
        if (stick->points && held_ && held_->key == *stick->points && held_->pad == pad)
            Release();
        stick->points = points;
        if (points)
            Press(*points, pad);
    }

    struct Held {
        std::uint16_t key;
        SDL_JoystickID pad;
    };
    struct Stick {
        SDL_JoystickID pad;
        int x = 0, y = 0;
        std::optional<std::uint16_t> points;
    };

    std::function<void(std::uint16_t)> press_;
    bool working_ = false;
    QFileSystemWatcher watcher_;
    std::unique_ptr<TAlarm> reading_;
    std::unique_ptr<TAlarm> repeating_;
    int interval_ = 0;
    int looksLeft_ = 0;
    std::vector<SDL_GameController*> open_;
    std::vector<Stick> sticks_;
    std::optional<Held> held_;
};

std::unique_ptr<Pads> pads;

}  // namespace

void StartReadingPads(std::function<void(std::uint16_t Key)> press) { pads = std::make_unique<Pads>(std::move(press)); }

void StopReadingPads() { pads.reset(); }

void LookForPads()
{
    if (pads)
        pads->LookAgain();
}
