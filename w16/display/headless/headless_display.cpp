/*
 * Plays a script as a program's input, with the screen in memory and a clock that moves only as
 * the waits move it. Open reads the settings, checks the script and sets the starting state. From
 * then on Wait drives everything: while no event is queued and the deadline lies ahead, it spends
 * waiting time or runs the next command. Commands first change the pointer, the held modifiers or
 * the layout, then queue events stamped with that state, and PollEvent hands them out in order. An
 * end signal joins the same queue by way of a flag.
 */
#include "w16/display/headless/headless_display.h"

#include <w16/w16.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "w16/display/backends.h"
#include "w16/display/headless/bmp_writer.h"
#include "w16/display/headless/keys.h"
#include "w16/kernel/cp932.h"
#include "w16/kernel/exit_status.h"

namespace w16::display {

std::unique_ptr<Display> CreateHeadless() { return std::make_unique<headless::HeadlessDisplay>(); }

namespace headless {

std::unique_ptr<Headless> Create(Settings settings) { return std::make_unique<HeadlessDisplay>(std::move(settings)); }

Headless* AsHeadless(Display& display) { return dynamic_cast<Headless*>(&display); }

namespace {

// The modifier bit that a modifier key holds down, 0 for other keys.
uint8_t ModifierOfKey(uint16_t vk) {
    switch (vk) {
        case VK_SHIFT: return kShift;
        case VK_CONTROL: return kCtrl;
        case VK_MENU: return kAlt;
        default: return 0;
    }
}

// Where the program's wait ends when the script has been played to its end: the program would block on
// input that will never come.
constexpr char kScriptEnded[] = "headless: the script ended while the program was still running";
constexpr char kNoInputEver[] =
    "headless: the program waits for input, but there is no script (W16_SCRIPT) to give any";

// Buffered bytes may reach the disk only at the close, so a failing fclose counts as a failed
// write too. When fwrite has failed already, its error is the one kept.
bool WriteFile(const char* path, const char* mode, std::string_view bytes, std::string& error) {
    std::FILE* file = std::fopen(path, mode);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (!written) error = std::strerror(errno);
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = std::strerror(errno);
    }
    return written;
}

}  // namespace

// The environment is read in Open, not here, so that a bad value can be reported as a failure to
// open.
HeadlessDisplay::HeadlessDisplay() : fromEnvironment_(true) {}

HeadlessDisplay::HeadlessDisplay(Settings settings) : fromEnvironment_(false), settings_(std::move(settings)) {}

bool HeadlessDisplay::Open(Mode) {
    if (fromEnvironment_ && !SettingsFromEnvironment(settings_)) return false;
    if (settings_.width < 1 || settings_.height < 1 || settings_.width > kMaxScreenSide ||
        settings_.height > kMaxScreenSide) {
        std::fprintf(stderr, "headless: screen %dx%d: each side must be from 1 to %d\n", settings_.width,
                     settings_.height, kMaxScreenSide);
        return false;
    }
    if (!LoadScript()) return false;

    // Both modes show the same screen: in configure mode it is the virtual desktop.
    screen_.Reset(settings_.width, settings_.height);
    damage_.clear();
    presentedRects_ = 0;
    clock_.Reset();
    queue_.clear();
    next_ = 0;
    pointerX_ = settings_.width / 2;
    pointerY_ = settings_.height / 2;
    cursor_.SetScreen(settings_.width, settings_.height);
    cursor_.Reset(pointerX_, pointerY_);
    // Reset has just put the cursor on the pointer, so this showing moves nothing and its answer
    // can be dropped.
    cursor_.Show(true);
    monitors_.clear();
    heldModifiers_ = 0;
    if (fromEnvironment_) {
        if (!signals_.Start()) return false;
        signals_.Ready();
    }
    return true;
}

// An end signal is input like any other, in the order it came in.
void HeadlessDisplay::TakeQuitSignal() {
    // The exchange reads and clears the flag in one step, so a signal that arrives just after it
    // is kept for the next look. Several signals between two looks make one Quit.
    if (quitSignalled_.exchange(false)) Queue(Event(InputEvent::Kind::Quit));
}

// The whole script is checked before the program starts, so that a mistake on its last line does not show
// only after a long run.
bool HeadlessDisplay::LoadScript() {
    commands_.clear();
    if (!settings_.hasScript) return true;
    ScriptError error;
    if (!ParseScript(settings_.script, commands_, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", settings_.scriptName.c_str(), error.line, error.message.c_str());
        commands_.clear();
        return false;
    }
    // The screen grows with the monitors laid out before a line.
    int width = settings_.width, height = settings_.height;
    // The limits grow line by line: on a 640x480 screen a move to x = 900 is refused before a line
    // whose monitors reach 1280, and accepted after it.
    for (const Command& command : commands_) {
        for (const Rect& m : command.monitors) {
            width = std::max(width, m.right);
            height = std::max(height, m.bottom);
        }
        if (command.hasPosition && (command.x >= width || command.y >= height)) {
            std::fprintf(stderr, "%s:%d: position %d %d lies outside the %dx%d screen\n", settings_.scriptName.c_str(),
                         command.line, command.x, command.y, width, height);
            commands_.clear();
            return false;
        }
    }
    return true;
}

// A rectangle wholly off the screen is dropped here, so it does not count among the presented
// ones.
void HeadlessDisplay::Damage(const Rect& rect) {
    const Rect clipped = Intersect(rect, screen_.Bounds());
    if (!clipped.Empty()) damage_.push_back(clipped);
}

bool HeadlessDisplay::PollEvent(InputEvent& event) {
    TakeQuitSignal();
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

bool HeadlessDisplay::Wait(uint32_t deadline) {
    // The screen is the memory itself: presenting only forgets what changed.
    presentedRects_ += damage_.size();
    damage_.clear();

    // Each pass does one thing and then looks at the queue again, so the events of one command
    // reach the program before the next command runs. Time given by a wait command is used up
    // before the script goes on.
    for (;;) {
        TakeQuitSignal();
        if (!queue_.empty()) return true;
        // Tested after the queue, so waiting input wins over a deadline already reached; tested
        // before the script, so a deadline in the past runs no command.
        if (deadline != kForever && clock_.Now() >= deadline) return false;
        if (clock_.Giving()) {
            clock_.Use(deadline);
        } else if (next_ < commands_.size()) {
            Run(commands_[next_++]);
        } else if (!settings_.hasScript && deadline != kForever) {
            // With no script nothing can happen before the deadline, so the clock goes straight to
            // it and the next pass answers false.
            clock_.Reach(deadline);
        } else {
            // A script that has run out ends the process here even when the deadline is finite;
            // otherwise a program living on its timers would run on without end.
            std::fprintf(stderr, "%s\n", settings_.hasScript ? kScriptEnded : kNoInputEver);
            std::exit(kExitStopped);
        }
    }
}

std::vector<Rect> HeadlessDisplay::Monitors() const {
    return monitors_.empty() ? std::vector<Rect>{screen_.Bounds()} : monitors_;
}

void HeadlessDisplay::CursorPos(int& x, int& y) const {
    x = cursor_.X();
    y = cursor_.Y();
}

void HeadlessDisplay::WarpCursor(int x, int y) {
    // The offset between cursor and pointer survives if the pointer can go far enough. With an
    // offset of 61, a warp to 100 sends the pointer to 39; a warp to 20 would need -41, so the
    // pointer stops at 0 and Warped makes the offset 20.
    pointerX_ = std::clamp(cursor_.PointerX(x), 0, screen_.Width() - 1);
    pointerY_ = std::clamp(cursor_.PointerY(y), 0, screen_.Height() - 1);
    cursor_.Warped(x, y, pointerX_, pointerY_);
    Queue(Event(InputEvent::Kind::MouseMove));
}

void HeadlessDisplay::ShowCursor(bool visible) {
    cursorVisible_ = visible;
    if (cursor_.Show(visible)) Queue(Event(InputEvent::Kind::MouseMove));
}

// A new layout, as a display server makes one: the screen grows to hold every monitor (it never shrinks, so
// that every place the program knows stays on it), and a pointer left on no monitor goes to the nearest point
// of the nearest one.
void HeadlessDisplay::LayOut(const std::vector<Rect>& monitors) {
    monitors_ = monitors;
    int width = screen_.Width(), height = screen_.Height();
    for (const Rect& m : monitors_) {
        width = std::max(width, m.right);
        height = std::max(height, m.bottom);
    }
    // The canvas and the cursor must take the same size, or the cursor would be clamped to a range
    // other than the screen's.
    screen_.Grow(width, height);
    cursor_.SetScreen(width, height);
    long best = -1;
    int toX = pointerX_, toY = pointerY_;
    for (const Rect& m : monitors_) {
        // The right and bottom edges lie outside a monitor, hence the - 1. A pointer at (700, 100)
        // beside a 640x480 monitor at the origin goes to (639, 100), a distance of 61; one already
        // on a monitor has distance 0 and stays.
        const int x = std::clamp(pointerX_, m.left, m.right - 1), y = std::clamp(pointerY_, m.top, m.bottom - 1);
        const long distance = std::labs(x - pointerX_) + std::labs(y - pointerY_);
        // The strict comparison lets the earlier monitor win a tie. With no monitors at all the
        // pointer stays where it is.
        if (best < 0 || distance < best) {
            best = distance;
            toX = x;
            toY = y;
        }
    }
    pointerX_ = toX;
    pointerY_ = toY;
    const bool cursorMoved = cursor_.LayoutChanged(pointerX_, pointerY_);
    // The layout goes first, so that the program hears of the new screen before a position on it.
    Queue(Event(InputEvent::Kind::DisplayChanged));
    if (cursorMoved) Queue(Event(InputEvent::Kind::MouseMove));
}

// The file is opened, appended to and closed at each call, so the lines so far are there however
// the program ends. Flags of 1 with registering true give "RegisterPenApp 1 1".
void HeadlessDisplay::RecordPenCall(uint16_t flags, bool registering) {
    if (settings_.penLog.empty()) return;
    const std::string line = "RegisterPenApp " + std::to_string(flags) + (registering ? " 1\n" : " 0\n");
    std::string error;
    if (!WriteFile(settings_.penLog.c_str(), "ab", line, error)) {
        std::fprintf(stderr, "W16_PEN_LOG=%s: cannot write: %s\n", settings_.penLog.c_str(), error.c_str());
        std::exit(kExitStopped);
    }
}

// Copies the state as it stands at the call, so callers must change the pointer or the held
// modifiers before they make the event, not after.
InputEvent HeadlessDisplay::Event(InputEvent::Kind kind) const {
    InputEvent event;
    event.kind = kind;
    event.modifiers = heldModifiers_;
    event.x = cursor_.X();
    event.y = cursor_.Y();
    event.time = clock_.Now();
    return event;
}

void HeadlessDisplay::Run(const Command& command) {
    using Kind = Command::Kind;
    switch (command.kind) {
        case Kind::Wait: clock_.Give(command.ms); break;
        case Kind::Key:
            KeyDown(command.vk, command.modifiers);
            KeyUp(command.vk, command.modifiers);
            break;
        case Kind::KeyDown: KeyDown(command.vk, command.modifiers); break;
        case Kind::KeyUp: KeyUp(command.vk, command.modifiers); break;
        case Kind::Type: Type(command.text); break;
        case Kind::Move: MoveTo(command.x, command.y); break;
        case Kind::Click:
            if (command.hasPosition) MoveTo(command.x, command.y);
            Press(InputEvent::Kind::ButtonDown, command.button);
            Press(InputEvent::Kind::ButtonUp, command.button);
            break;
        case Kind::ButtonDown: Press(InputEvent::Kind::ButtonDown, command.button); break;
        case Kind::ButtonUp: Press(InputEvent::Kind::ButtonUp, command.button); break;
        case Kind::Deactivate: Queue(Event(InputEvent::Kind::Deactivate)); break;
        case Kind::Activate: Queue(Event(InputEvent::Kind::Activate)); break;
        case Kind::SysCommand: {
            InputEvent event = Event(InputEvent::Kind::SysCommand);
            event.command = command.command;
            Queue(event);
            break;
        }
        case Kind::Capture: {
            const std::vector<uint8_t> bmp = EncodeBmp(screen_);
            WriteOutput(command, std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size()));
            break;
        }
        case Kind::Windows:
            // Stop does not return, which is what keeps the next line from using a null client.
            if (!client_) Stop(command.line, "windows: there is no window system to describe");
            WriteOutput(command, client_->DescribeWindows());
            break;
        case Kind::Quit: Queue(Event(InputEvent::Kind::Quit)); break;
        case Kind::Monitors: LayOut(command.monitors); break;
        case Kind::Pause:
            // Sleeps until the signal thread sets the flag; the next look at it makes the Quit input.
            if (!fromEnvironment_) Stop(command.line, "pause: no end signal reaches a display made in the program");
            // Returns at once if the signal came earlier. The flag stays set, since TakeQuitSignal
            // is what clears it.
            quitSignalled_.wait(false);
            break;
    }
}

// A modifier key changes the held state before its press is reported and after its release, so that its
// own KeyDown carries its bit and its KeyUp does not.
void HeadlessDisplay::KeyDown(uint16_t vk, uint8_t modifiers) {
    heldModifiers_ |= ModifierOfKey(vk);
    InputEvent event = Event(InputEvent::Kind::KeyDown);
    event.vk = vk;
    // The command's own modifiers mark this event without being held: with Ctrl (2) held, a press
    // given Shift (1) reports 3, and the next event reports 2 again.
    event.modifiers |= modifiers;
    Queue(event);
    if (const uint8_t ch = KeyCharacter(vk, event.modifiers)) {
        InputEvent typed = Event(InputEvent::Kind::Char);
        typed.modifiers = event.modifiers;
        typed.ch = ch;
        Queue(typed);
    }
}

void HeadlessDisplay::KeyUp(uint16_t vk, uint8_t modifiers) {
    // For a key that is no modifier the mask keeps every bit. With Shift and Ctrl held (3),
    // releasing Shift leaves 2.
    heldModifiers_ &= static_cast<uint8_t>(~ModifierOfKey(vk));
    InputEvent event = Event(InputEvent::Kind::KeyUp);
    event.vk = vk;
    event.modifiers |= modifiers;
    Queue(event);
}

// ASCII comes from the keyboard's keys; anything else comes from the input method, which delivers only the
// characters, a double-byte one as its two bytes.
void HeadlessDisplay::Type(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<uint8_t>(bytes[i]);
        KeyStroke stroke;
        if (b < 0x80 && KeyForCharacter(static_cast<char>(b), stroke)) {
            InputEvent event = Event(InputEvent::Kind::KeyDown);
            event.vk = stroke.vk;
            // Shift marks the three events of this character alone; no press of the Shift key is
            // queued and heldModifiers_ stays as it was.
            if (stroke.shift) event.modifiers |= kShift;
            Queue(event);
            InputEvent typed = event;
            typed.kind = InputEvent::Kind::Char;
            typed.vk = 0;
            typed.ch = b;
            Queue(typed);
            event.kind = InputEvent::Kind::KeyUp;
            Queue(event);
            continue;
        }
        // A lead byte that ends the text has no partner and goes out alone, without reading past
        // the end.
        const bool pair = cp932::IsLeadByte(b) && i + 1 < bytes.size();
        for (size_t k = 0; k < (pair ? 2u : 1u); ++k) {
            InputEvent typed = Event(InputEvent::Kind::Char);
            typed.ch = static_cast<uint8_t>(bytes[i + k]);
            Queue(typed);
        }
        // The second byte must be skipped, as it can look like ASCII: in 0x95 0x5C the 0x5C would
        // otherwise be typed again as a key.
        if (pair) ++i;
    }
}

// The script places the pointer, but the event reports the cursor: with an offset of 61 left by a
// layout change, a move to x = 100 is reported as 161.
void HeadlessDisplay::MoveTo(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
    cursor_.PointerMoved(x, y);
    Queue(Event(InputEvent::Kind::MouseMove));
}

void HeadlessDisplay::Press(InputEvent::Kind kind, Button button) {
    InputEvent event = Event(kind);
    event.button = button;
    Queue(event);
}

// An earlier file at the same path is replaced. A failed write stops the run, naming the script's
// line.
void HeadlessDisplay::WriteOutput(const Command& command, std::string_view bytes) {
    std::string error;
    if (!WriteFile(command.path.c_str(), "wb", bytes, error)) {
        const char* verb = command.kind == Command::Kind::Capture ? "capture" : "windows";
        Stop(command.line, std::string(verb) + " " + command.path + ": cannot write: " + error);
    }
}

void HeadlessDisplay::Stop(int line, const std::string& message) const {
    std::fprintf(stderr, "%s:%d: %s\n", settings_.scriptName.c_str(), line, message.c_str());
    std::exit(kExitStopped);
}

}  // namespace headless
}  // namespace w16::display
