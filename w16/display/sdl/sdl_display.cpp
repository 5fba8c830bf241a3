#include "w16/display/sdl/sdl_display.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "w16/display/sdl/desktop.h"
#include "w16/display/sdl/drivers.h"
#include "w16/display/sdl/layout.h"
#include "w16/display/sdl/unreachable.h"
#include "w16/display/sdl/wayland.h"
#include "w16/display/sdl/x11.h"
#include "w16/display/sdl/x11_monitors.h"
#include "w16/display/sdl/x11_wait.h"
#include "w16/display/sdl/xlib.h"
#include "w16/kernel/environment.h"
#include "w16/kernel/say.h"

namespace w16::display::sdl {

namespace {

// Written by the end signals' thread, so that the wait on X11, which waits on the X connection and on this,
// wakes for the quit event that it also pushes.
int quitWake = -1;

// The title of the program's window, for the window manager's lists: the program's own name.
const char* ProgramName() { return program_invocation_short_name; }

// A variable's value for a message.
const char* Shown(const char* name) {
    const char* value = environment::Variable(name);
    return value ? value : "unset";
}

void SetHints(Mode mode) {
    // Where the screen goes through SDL's window surface (window_screen.h), the native one: SDL's default
    // puts it on an OpenGL texture, in software here, at about a hundred times the cost of a present.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The end signals are ours (see quit_signals.cpp).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A grabbed full-screen window would otherwise minimize itself on Alt+Tab; the key goes to the
    // program, which makes it the platform's next-window command.
    SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // A screen saver must not hold off the desktop's own screen saver and power saving (SDL does by default,
    // and tells xscreensaver that the user is active).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Closing the window is a Quit of its own; no second one from SDL.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL moves the pointer back where it was when a full-screen window goes; Wayland lets no program move
    // it, and SDL would lock the pointer in its relative mode to pretend it did.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_EMULATE_MOUSE_WARP, "0");
    // The full-screen saver window has no frame to draw: no decoration library on Wayland, which would only
    // say on stderr that it has no plugin for the compositor. A desktop window keeps its frame.
    if (mode == Mode::Saver) SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    // A Wayland window's app id names its desktop entry (share/PROGRAM-configure.desktop), whose icon the
    // compositor shows for it. SDL 2.26 takes it from the environment alone.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", (std::string(ProgramName()) + "-configure").c_str(), 0);
}

// A desktop's screen, or none: the drivers SDL is to try. False, with a line on stderr, when none is left.
bool ChooseDrivers(std::string& drivers) {
    const char* requested = environment::Variable("SDL_VIDEODRIVER");
    drivers = VideoDrivers(requested ? requested : "", environment::Variable("DISPLAY"),
                           environment::Variable("WAYLAND_DISPLAY"));
    // SDL 2.26 crashes in its Wayland start-up where the compositor offers no seat: it does not get to try.
    if (NamesDriver(drivers, "wayland") && wayland::FindSeat() == wayland::Seat::Missing) {
        drivers = WithoutDriver(drivers, "wayland");
        if (drivers.empty()) {
            Say("cannot open the screen (DISPLAY=%s, WAYLAND_DISPLAY=%s): the Wayland compositor "
                "offers no seat (no keyboard or pointer), which SDL cannot start without",
                Shown("DISPLAY"), Shown("WAYLAND_DISPLAY"));
            return false;
        }
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    return true;
}

// Why SDL opened none of the desktops it tried, each named with its reason, where SDL says only "not available".
std::string NoScreen(const std::string& drivers) {
    const std::string sdlError = SDL_GetError();
    std::string text;
    const auto add = [&](const std::string& part) { text += (text.empty() ? "cannot open " : "; nor ") + part; };
    if (NamesDriver(drivers, "x11")) {
        const char* name = environment::Variable("DISPLAY");
        add(std::string("the X display") + (name ? std::string(" ") + name : "") + ": " +
            WhyXDisplayFails(name ? name : "", sdlError));
    }
    if (NamesDriver(drivers, "wayland")) {
        const char* name = environment::Variable("WAYLAND_DISPLAY");
        add(std::string("the Wayland display ") + (name ? name : "wayland-0") + ": " +
            WhyWaylandDisplayFails(name ? name : "", environment::Variable("XDG_RUNTIME_DIR"), sdlError));
    }
    if (text.empty()) add("the screen (SDL_VIDEODRIVER=" + drivers + "): " + sdlError);
    return text;
}

}  // namespace

SdlDisplay::~SdlDisplay() { Close(); }

// An end signal: SDL's own quit event, which wakes SDL's wait; on X11 the wake-up wakes the display's own.
void SdlDisplay::PostQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    quit.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&quit);
    if (quitWake >= 0) eventfd_write(quitWake, 1);
}

void SdlDisplay::Close(bool ending) {
    signals_.Stop(ending);
    if (!sdlStarted_) return;
    screen_.Detach();
    if (window_) SDL_DestroyWindow(window_);  // a window SDL did not create stays as it was
    window_ = nullptr;
    x11_ = nullptr;
    x11::TakeOverErrors();
    SDL_Quit();
    sdlStarted_ = false;
    if (quitWake >= 0) close(quitWake);
    quitWake = -1;
}

bool SdlDisplay::Open(Mode mode) {
    if (sdlStarted_) return true;
    mode_ = mode;
    if (!SettingsFromEnvironment(settings_)) return false;
    hosted_ = mode == Mode::Saver && settings_.hostWindow != 0;
    if (hosted_) {
        int w = 0, h = 0;
        std::string problem;
        if (!x11::ForeignWindowSize(settings_.hostWindow, w, h, problem)) {
            std::fprintf(stderr, "%s: %s\n", HostWindowAsGiven().c_str(), problem.c_str());
            return false;
        }
    }
    // Before SDL_Init, so that every thread SDL starts has the end signals blocked.
    if (!signals_.Start()) return false;
    SetHints(mode);
    std::string drivers;
    if (!ChooseDrivers(drivers)) {
        signals_.Stop(false);
        return false;
    }
    x11::TakeOverErrors();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Say("%s", NoScreen(drivers).c_str());
        signals_.Stop(false);
        return false;
    }
    sdlStarted_ = true;
    wayland_ = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
    quitWake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    signals_.Ready();
    startTicks_ = SDL_GetTicks();
    const bool opened = mode == Mode::Configure ? OpenDesktopWindow() : hosted_ ? OpenHostWindow() : OpenSaverWindow();
    if (!opened) {
        Close(false);
        return false;
    }
    ::Window xwindow;
    if (!x11::WindowInfo(window_, x11_, xwindow)) x11_ = nullptr;
    // Where SDL may hold an event back for a while (a change of the focus, which a full-screen saver does not
    // hear of), the connection is read at every wake, as SDL's own wait does.
    pumpAtEveryWake_ = mode != Mode::Saver || hosted_;
    if (mode == Mode::Saver && !hosted_) GrabInput();
    return true;
}

bool SdlDisplay::OpenSaverWindow() {
    std::vector<Rect> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(i, &b) == 0) displays.push_back(Rect{b.x, b.y, b.x + b.w, b.y + b.h});
    }
    const Rect all = UnionOfDisplays(displays);
    if (all.Empty()) {
        Say("the screen has no monitor to show the saver on: %s", SDL_GetError());
        return false;
    }
    int w = all.right - all.left, h = all.bottom - all.top;
    // One window over every monitor. On X11 a borderless window that no window manager handles, over the
    // whole root window, which the saver keeps on top itself. A Wayland compositor places windows itself and
    // shows a full-screen one on one monitor: SDL's full-screen window there, at the size the compositor
    // gives it. Elsewhere SDL's full-screen window, which covers the monitor it is on.
    const bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    const Uint32 flags = x11                                ? SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN
                         : !wayland_ && displays.size() > 1 ? SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                                                                  SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_HIDDEN
                                                            : SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(ProgramName(), all.left, all.top, w, h, flags);
    if (!window_) {
        Say("cannot open the saver window: %s", SDL_GetError());
        return false;
    }
    ::Window xwindow;
    if (x11::WindowInfo(window_, x11_, xwindow)) {
        x11::KeepFromWindowManager(window_);
        if (x11::RootSize(x11_, rootWidth_, rootHeight_) &&
            (rootWidth_ != w || rootHeight_ != h || all.left || all.top)) {
            w = rootWidth_;
            h = rootHeight_;
            x11::Cover(window_, w, h);
        }
        rootWidth_ = w;
        rootHeight_ = h;
        monitors_ = x11::Monitors(x11_);
        hold_.Start(window_);
        onTop_.Start(window_);
        x11::WatchSaverWindow(window_);
    }
    if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window_);
    int ww = w, wh = h;
    if (!x11_) SDL_GetWindowSize(window_, &ww, &wh);
    if (!screen_.Attach(window_, ww, wh, 1)) return false;
    translator_.Configure(ww, wh, 1, startTicks_);
    PlaceCursor(1);
    return true;
}

bool SdlDisplay::OpenHostWindow() {
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<uintptr_t>(settings_.hostWindow)));
    if (!window_) {
        std::fprintf(stderr, "%s: cannot draw into the window: %s\n", HostWindowAsGiven().c_str(), SDL_GetError());
        return false;
    }
    x11::WatchHostWindow(window_);
    x11::WatchForeignWindow(settings_.hostWindow);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0 || !screen_.Attach(window_, w, h, 1)) return false;
    translator_.Configure(w, h, 1, startTicks_);
    return true;
}

bool SdlDisplay::OpenDesktopWindow() {
    // Unless W16_SCALE says, the zoom suits the display that the window opens on, the first, where SDL
    // centres it.
    int s = settings_.scale;
    SDL_Rect usable;
    if (s == 0)
        s = SDL_GetDisplayUsableBounds(0, &usable) == 0
                ? FittingScale(settings_.width, settings_.height, usable.w, usable.h)
                : 1;
    window_ = SDL_CreateWindow(ProgramName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings_.width * s,
                               settings_.height * s, 0);
    if (!window_) {
        Say("cannot open the desktop window: %s", SDL_GetError());
        return false;
    }
    if (!screen_.Attach(window_, settings_.width, settings_.height, s)) return false;
    translator_.Configure(settings_.width, settings_.height, s, startTicks_);
    PlaceCursor(s);
    return true;
}

void SdlDisplay::PlaceCursor(int scale) {
    // A Wayland compositor tells a program where the pointer is only once it enters one of its windows.
    if (wayland_) {
        translator_.ForgetCursor();
        return;
    }
    // Where the pointer really is, so that the motion SDL reports when the window appears under it is no move.
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &wx, &wy);
    const int x = gx - wx, y = gy - wy;
    translator_.SetCursor(x >= 0 ? x / scale : -1, y >= 0 ? y / scale : -1);
}

void SdlDisplay::GrabInput() {
    if (x11::IsX11(window_)) {
        // SDL grabs only while its window has the input focus, retries a failed pointer grab for five
        // seconds, never reports a failed keyboard grab, and lets go of both at every change of focus: the
        // grabs are made and kept here, where their status is seen.
        x11::Focus(window_);
        hold_.Take(Now());
        return;
    }
    SDL_SetWindowKeyboardGrab(window_, SDL_TRUE);
    SDL_SetWindowMouseGrab(window_, SDL_TRUE);
    // A Wayland compositor grants no program a grab of the whole input: SDL asks it to keep its own
    // shortcuts while the window has the keyboard and to keep the pointer inside the window, where it offers
    // that, and it says nothing of whether it will. The window has the input as long as it has the focus.
    if (wayland_) return;
    if (!SDL_GetWindowKeyboardGrab(window_)) {
        Say("cannot grab the keyboard: keys may reach other programs while the saver runs");
    }
    if (!SDL_GetWindowMouseGrab(window_)) {
        Say("cannot grab the pointer: clicks may reach other programs while the saver runs");
    }
}

uint32_t SdlDisplay::Now() const { return SDL_GetTicks() - startTicks_; }

void SdlDisplay::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && SDL_GetWindowFromID(event.window.windowID) == window_) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) screen_.Exposed();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) screen_.WindowResized();
    }
    if (hold_.Active()) HandleSaverWindow(event);
    translator_.Translate(event, queue_);
}

void SdlDisplay::HandleSaverWindow(const SDL_Event& event) {
    switch (x11::Classify(event)) {
        // Followed at once: the server's report of the pointer it moved for the change comes after it.
        case x11::SystemEvent::Layout: FollowLayout(); return;
        case x11::SystemEvent::Covered: onTop_.Covered(Now()); return;
        // Taken into another window, it was unmapped and mapped again in one go: the grabs went meanwhile.
        case x11::SystemEvent::Reparented: hold_.Take(Now()); return;
        case x11::SystemEvent::Other: break;
    }
    // Unmapped (by another program): the grabs went with it. It shows again, on top.
    if (event.type == SDL_WINDOWEVENT && SDL_GetWindowFromID(event.window.windowID) == window_ &&
        event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        hold_.Lost();
        SDL_ShowWindow(window_);
        x11::Raise(window_);
        hold_.Take(Now());
    }
}

// The screen changed (a monitor added or taken away, one moved, a resolution changed): the window covers the
// root window again, and the screen the window system draws on grows with it, keeping what it showed (it
// never shrinks: the savers laid themselves out for it, and every place the window system knows stays on it).
// The server may have moved the pointer onto a monitor that is still there: the cursor stays where it was
// while it is hidden (cursor_place.h).
void SdlDisplay::FollowLayout() {
    int width = 0, height = 0;
    if (!x11::RootSize(x11_, width, height)) return;
    std::vector<Rect> monitors = x11::Monitors(x11_);
    if (width == rootWidth_ && height == rootHeight_ && monitors == monitors_) return;
    if (width != rootWidth_ || height != rootHeight_) x11::Cover(window_, width, height);
    rootWidth_ = width;
    rootHeight_ = height;
    monitors_ = std::move(monitors);
    screen_.Grow(width, height);
    translator_.Resize(screen_.Screen().Width(), screen_.Screen().Height());
    InputEvent changed;
    changed.kind = InputEvent::Kind::DisplayChanged;
    changed.time = Now();
    queue_.push_back(changed);
    int x = 0, y = 0;
    if (x11::PointerPosition(window_, x, y)) translator_.LayoutChanged(x, y, SDL_GetTicks(), queue_);
}

void SdlDisplay::Present() {
    if (hostGone_) return;
    screen_.Present();
    // The window handed over is gone: the saver has nothing left to show on, and ends as if closed.
    if (hosted_ && x11::ForeignWindowGone()) {
        hostGone_ = true;
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        quit.time = Now();
        queue_.push_back(quit);
    }
}

void SdlDisplay::Drain() {
    SDL_PumpEvents();
    pumped_ = SDL_GetTicks();
    TakeQueued();
}

void SdlDisplay::TakeQueued() {
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Handle(event);
}

bool SdlDisplay::PollEvent(InputEvent& event) {
    if (!sdlStarted_) return false;
    // On X11 the connection is read at each wake of the wait; a look between two waits reads it again only
    // once a millisecond has passed, since the program looks many times over as it handles one input.
    if (queue_.empty()) {
        if (x11_ && SDL_GetTicks() == pumped_) {
            TakeQueued();
        } else {
            Drain();
        }
    }
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

bool SdlDisplay::Wait(uint32_t deadline) {
    if (!sdlStarted_) return false;
    if (x11_) return WaitOnX11(deadline);
    Present();
    // SDL_WaitEventTimeout reads what has come in before it waits, and everything that has come in when
    // it wakes: what is left is in SDL's queue already.
    while (queue_.empty()) {
        const uint32_t now = Now();
        // Now and then the full-screen saver looks whether it still holds the input.
        hold_.Keep(now);
        if (deadline != kForever && now >= deadline) return false;
        // The wait ends for the deadline, or sooner when the input hold needs a look.
        const uint32_t until = std::min(deadline, hold_.Due());
        int timeout = -1;
        if (until != kForever) timeout = static_cast<int>(std::min<uint32_t>(until > now ? until - now : 0, INT_MAX));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout)) {
            Handle(event);
            TakeQueued();
        }
        // Exposed parts are shown again right away, whether or not input came with them.
        Present();
    }
    return true;
}

bool SdlDisplay::WaitOnX11(uint32_t deadline) {
    // What was drawn goes to the server now, in one flush with whatever else is unsent.
    Present();
    x11::Flush(x11_);
    while (queue_.empty()) {
        const uint32_t now = Now();
        hold_.Keep(now);
        onTop_.Keep(now);
        if (deadline != kForever && now >= deadline) return false;
        const uint32_t until = std::min({deadline, hold_.Due(), onTop_.Due()});
        int timeout = -1;
        if (until != kForever) timeout = static_cast<int>(std::min<uint32_t>(until > now ? until - now : 0, INT_MAX));
        x11::Flush(x11_);
        const x11::Woken woken = x11::WaitForInput(x11_, quitWake, timeout);
        // The connection was looked at: a look between two waits reads it only once time has passed.
        pumped_ = SDL_GetTicks();
        if (woken.wake) {
            eventfd_t count;
            eventfd_read(quitWake, &count);
        }
        if (woken.server || pumpAtEveryWake_) {
            Drain();
        } else {
            TakeQueued();
        }
        onTop_.Keep(Now());
        // Exposed parts are shown again right away, whether or not input came with them.
        Present();
    }
    return true;
}

void SdlDisplay::CursorPos(int& x, int& y) const {
    x = translator_.CursorX();
    y = translator_.CursorY();
}

void SdlDisplay::WarpCursor(int x, int y) {
    if (!sdlStarted_) return;
    // What happened before the warp is reported before it.
    Drain();
    // xscreensaver's pointer is its own: a saver drawn in its window moves it only in its own reckoning. A
    // Wayland compositor lets no program move the pointer: there too the move is the display's reckoning.
    int pointerX = std::clamp(x, 0, screen_.Screen().Width() - 1);
    int pointerY = std::clamp(y, 0, screen_.Screen().Height() - 1);
    if (!hosted_ && !wayland_) {
        // Where the cursor stands apart from the pointer (cursor_place.h) the pointer goes as far, and no
        // further than the window.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (x11_) {
            ww = rootWidth_ ? rootWidth_ : ww;
            wh = rootHeight_ ? rootHeight_ : wh;
        }
        pointerX = std::clamp(translator_.PointerX(x), 0, std::max(1, ww / translator_.Scale()) - 1);
        pointerY = std::clamp(translator_.PointerY(y), 0, std::max(1, wh / translator_.Scale()) - 1);
        // SDL waits for the X server to carry out the warp, so by now the events from before it, which
        // still say where the pointer was, and the server's report of the warp itself have all come in.
        SDL_WarpMouseInWindow(window_, translator_.WindowX(pointerX), translator_.WindowY(pointerY));
        translator_.SetAbsorbMotion(true);
        Drain();
        translator_.SetAbsorbMotion(false);
    }
    translator_.Warp(x, y, pointerX, pointerY, SDL_GetTicks(), queue_);
}

void SdlDisplay::ShowCursor(bool visible) {
    if (!sdlStarted_) return;
    if (!hosted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    translator_.ShowCursor(visible, SDL_GetTicks(), queue_);
}

std::vector<Rect> SdlDisplay::Monitors() const {
    if (hold_.Active() && !monitors_.empty()) return monitors_;
    return Display::Monitors();
}

void SdlDisplay::SetIcon(int width, int height, const std::vector<uint32_t>& argb) {
    // xscreensaver's window is xscreensaver's own.
    if (sdlStarted_ && !hosted_) x11::SetIcon(window_, width, height, argb);
}

void SdlDisplay::EnableIme(bool enable) {
    if (!sdlStarted_) return;
    if (enable) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
    translator_.SetTextInput(enable);
}

void SdlDisplay::SetTitle(const std::string& title) {
    // The saver's window keeps the program's name; the desktop window shows the title the window system gives.
    if (!sdlStarted_ || mode_ != Mode::Configure) return;
    const char* shown = title.empty() ? ProgramName() : title.c_str();
    if (std::strcmp(SDL_GetWindowTitle(window_), shown) != 0) SDL_SetWindowTitle(window_, shown);
}

std::string SdlDisplay::Desktop() const {
    if (!sdlStarted_) return "";
    if (const std::string x = x11::DisplayName(window_); !x.empty())
        return X11Desktop(x, hosted_ ? settings_.hostWindow : 0);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "wayland") == 0) {
        const char* socket = environment::Variable("WAYLAND_DISPLAY");
        return WaylandDesktop(socket ? socket : "");
    }
    return driver ? driver : "";
}

}  // namespace w16::display::sdl
