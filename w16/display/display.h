// The display contract: what the window system needs of a screen, an input source and a clock. Each backend
// (headless, sdl) implements it; the window system talks to the screen only through it. Nothing above this
// interface knows about SDL or the script file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "w16/display/canvas.h"

namespace w16::display {

enum class Mode {
    Saver,      // the whole screen (or the window that a host screen saver hands over)
    Configure,  // a window-sized virtual desktop
};

// Buttons as the input events number them.
enum class Button : uint8_t { Left, Right, Middle };

// Key-state bits carried by every input event.
enum Modifier : uint8_t {
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown,         // vk, modifiers
        KeyUp,           // vk, modifiers
        Char,            // ch: one code page 932 byte (a double-byte character arrives as two Char events)
        MouseMove,       // x, y: the cursor's new screen position
        ButtonDown,      // button, x, y
        ButtonUp,        // button, x, y
        Deactivate,      // another program takes the activation away
        Activate,        // ... and gives it back
        SysCommand,      // the platform sends the active window WM_SYSCOMMAND with `command`
        Quit,            // the program is asked to end (a signal, the window closed by the desktop)
        DisplayChanged,  // the monitors or the screen's size changed: the window system asks Monitors() again
    };
    Kind kind = Kind::KeyDown;
    uint8_t modifiers = 0;
    uint16_t vk = 0;
    uint8_t ch = 0;
    Button button = Button::Left;
    int x = 0;
    int y = 0;
    uint16_t command = 0;
    uint32_t time = 0;  // the clock's time at which the event happened
};

// What a backend asks of the window system, for its own commands (the headless window dump).
class Client {
public:
    virtual ~Client() = default;
    // The window tree as JSON: every window with its class, id, text, style, rectangle and states.
    virtual std::string DescribeWindows() = 0;
};

class Display {
public:
    virtual ~Display() = default;

    // The backend's name, as W16_DISPLAY names it.
    virtual const char* Name() const = 0;

    // Opens the screen for the given mode. On failure it writes one clear line to stderr and returns false.
    virtual bool Open(Mode mode) = 0;

    // The screen's pixels. Valid from a successful Open until the display is destroyed; its size changes only
    // before a DisplayChanged event.
    virtual Canvas& Screen() = 0;

    // The monitors that show the screen, in screen coordinates, the primary one first. A backend that knows of
    // no monitors of its own answers the whole screen.
    virtual std::vector<Rect> Monitors() const;

    // Records that the pixels inside `rect` changed; the backend shows them before it next waits.
    virtual void Damage(const Rect& rect) = 0;

    // The clock in milliseconds since the display opened: virtual time headless, real time on a screen.
    virtual uint32_t Now() const = 0;

    // Takes the next input event that has happened by now, without waiting. False when there is none.
    virtual bool PollEvent(InputEvent& event) = 0;

    // Shows what was damaged, then blocks until an input event is available or the clock reaches `deadline`
    // (Now()-based milliseconds; kForever waits for input alone). Never spins. Returns true when an event
    // is waiting. The headless backend runs its script here and moves its clock forward.
    static constexpr uint32_t kForever = UINT32_MAX;
    virtual bool Wait(uint32_t deadline) = 0;

    // The cursor: its position in screen coordinates, a move made by the program (the backend reports the
    // resulting motion as a MouseMove event, as the platform does), and whether it shows over the screen.
    virtual void CursorPos(int& x, int& y) const = 0;
    virtual void WarpCursor(int x, int y) = 0;
    virtual void ShowCursor(bool visible) = 0;
    // False while the backend has not learnt where the cursor is (on Wayland, until the pointer first enters
    // the window); the first MouseMove then tells it.
    virtual bool CursorKnown() const { return true; }

    // The input-method switch: text input on or off.
    virtual void EnableIme(bool enable) = 0;

    // The caption of the active top-level window, in UTF-8, for a windowed desktop's title.
    virtual void SetTitle(const std::string&) {}
    // The program's icon, width × height pixels of 0xAARRGGBB (alpha 0 where it is transparent), for the
    // desktop's lists of windows.
    virtual void SetIcon(int, int, const std::vector<uint32_t>&) {}

    // The name of the desktop that the opened display shows ("x11::0.0", "headless"): the platform runs one
    // saver of a program per desktop.
    virtual std::string Desktop() const = 0;

    // Whether the platform offers pen services ("RegisterPenApp"); only the headless backend can be told to.
    virtual bool HasPenServices() const { return false; }
    // A call of the pen services' RegisterPenApp(flags, register).
    virtual void RecordPenCall(uint16_t, bool) {}

    // Set by the window system so that the backend can describe the window tree.
    void SetClient(Client* client) { client_ = client; }

protected:
    Client* client_ = nullptr;
};

// The window that a host screen saver hands over comes in XSCREENSAVER_WINDOW. When the command line named it
// instead (`option` "--window-id" or "-window-id"), messages about it name it that way.
void SetHostWindowOption(const std::string& option);
// How the user gave the window: "--window-id 0x1a00003", or "XSCREENSAVER_WINDOW=0x1a00003".
std::string HostWindowAsGiven();

// The display chosen by the environment: W16_DISPLAY=headless or sdl; unset, the SDL screen when DISPLAY,
// WAYLAND_DISPLAY or XSCREENSAVER_WINDOW is set. Writes a clear line to stderr and returns null when the
// named backend does not exist or, with none named, there is no screen.
std::unique_ptr<Display> CreateFromEnvironment();

}  // namespace w16::display
