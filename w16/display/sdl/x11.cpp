#include "w16/display/sdl/x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "w16/display/sdl/x11_monitors.h"
#include "w16/display/sdl/xlib.h"
#include "w16/kernel/environment.h"
#include "w16/kernel/exit_status.h"
#include "w16/kernel/instance_lock.h"
#include "w16/kernel/say.h"

namespace w16::display::sdl::x11 {

namespace {

// Adds and takes away bits of the event mask that this program has on `xwindow`.
void ChangeEventMask(::Display* display, ::Window xwindow, long add, long remove) {
    const Xlib& x = Library();
    XWindowAttributes attributes{};
    if (!x.GetWindowAttributes(display, xwindow, &attributes)) return;
    x.SelectInput(display, xwindow, (attributes.your_event_mask | add) & ~remove);
    x.Flush(display);
}

int errors = 0;
int CountError(::Display*, XErrorEvent*) {
    ++errors;
    return 0;
}

// Set by the error handler, which Xlib calls on the thread that talks to the server: the main thread.
std::atomic<bool> foreignGone{false};
std::atomic<unsigned long> foreignId{0};
XErrorHandler xlibHandler = nullptr;

int Error(::Display* display, XErrorEvent* error) {
    const bool aboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (foreignId != 0 && aboutAWindow && error->resourceid == foreignId) foreignGone = true;
    // Once it is gone, what was made for it or asked about it goes wrong as well (SDL's new surface for a
    // resized window frees a context it could not make; its look at a moved window asks about a parent it
    // could not get): the aftermath of the same loss, and the saver ends at its next present.
    if (foreignGone) return 0;
    return xlibHandler ? xlibHandler(display, error) : 0;
}

// The connection to the X server is lost: the server has ended or been killed. Xlib would print its own line
// and exit with 1, the status of a configuration that ended; the program says what happened and ends with a
// status of its own. Nothing of the display can be closed or drawn any more, and the exit handlers would
// reach the lost connection again, so it ends at once, with its lock on the desktop let go, and the lock's
// file removed, for the desktop has gone with the server. control.ini is never left half-written: a write is
// a temporary file renamed over the old one, and no write runs while the display is asked anything.
int ConnectionLost(::Display* display) {
    const char* name = Library().NameOfDisplay(display);
    Say("the X display %s went away; the program ends", name && *name ? name : "(unnamed)");
    std::fflush(stderr);
    w16::ReleaseInstanceLock();
    std::_Exit(kExitDisplayGone);
}

// What the filter keeps, set before it is installed: the saver's window, its root window.
::Window saverWindow = 0;
::Window rootWindow = 0;

SystemEvent Kind(const XEvent& e) {
    if (IsLayoutEvent(e)) return SystemEvent::Layout;
    if (e.type == ReparentNotify && e.xreparent.window == saverWindow) return SystemEvent::Reparented;
    // The root window's children: mapped, restacked, raised or lowered, taken in.
    const bool onRoot = e.xany.window == rootWindow;
    if (onRoot &&
        (e.type == MapNotify || e.type == ConfigureNotify || e.type == CirculateNotify || e.type == ReparentNotify)) {
        return SystemEvent::Covered;
    }
    return SystemEvent::Other;
}

// Runs in SDL_PushEvent, on whichever thread pushes: only system events, which SDL's own pumping pushes on the
// main thread, are looked at.
int KeepWanted(void*, SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* msg = event->syswm.msg;
    return msg && msg->subsystem == SDL_SYSWM_X11 && Kind(msg->msg.x11.event) != SystemEvent::Other;
}

}  // namespace

bool IsX11(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    return WindowInfo(window, display, xwindow);
}

GrabStatus Grab(SDL_Window* window) {
    GrabStatus status;
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return status;
    const Xlib& x = Library();
    // Keys and buttons still go to the window they are meant for among this program's own (owner events).
    status.keyboard = x.GrabKeyboard(display, xwindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    status.pointer = x.GrabPointer(display, xwindow, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                   GrabModeAsync, GrabModeAsync, xwindow, None, CurrentTime);
    return status;
}

const char* GrabProblem(int status) {
    switch (status) {
        case AlreadyGrabbed: return "another program holds it";
        case GrabFrozen: return "another program froze it";
        case GrabNotViewable: return "the saver window is not on the screen";
        case GrabInvalidTime: return "the grab came too late";
        default: return "the X server refused";
    }
}

void HideFocusAndCrossingFromSdl(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return;
    ChangeEventMask(display, xwindow, 0, FocusChangeMask | EnterWindowMask | LeaveWindowMask);
}

std::string DisplayName(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return "";
    const char* name = DisplayString(display);  // a field of the display, as Xlib's macro reads it
    return name ? name : "";
}

void Focus(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return;
    Library().SetInputFocus(display, xwindow, RevertToParent, CurrentTime);
    Library().Flush(display);
}

void KeepFromWindowManager(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    Library().ChangeWindowAttributes(display, xwindow, CWOverrideRedirect, &attributes);
}

void Raise(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (WindowInfo(window, display, xwindow)) Library().RaiseWindow(display, xwindow);
}

void Cover(SDL_Window* window, int width, int height) {
    ::Display* display;
    ::Window xwindow;
    if (WindowInfo(window, display, xwindow))
        Library().MoveResizeWindow(display, xwindow, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

bool PointerPosition(SDL_Window* window, int& x, int& y) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return false;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0;
    unsigned mask = 0;
    return Library().QueryPointer(display, xwindow, &root, &child, &rootX, &rootY, &x, &y, &mask);
}

void SetIcon(SDL_Window* window, int width, int height, const std::vector<uint32_t>& argb) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow) || width <= 0 || height <= 0 ||
        argb.size() != static_cast<size_t>(width) * height) {
        return;
    }
    // The property's 32-bit items are longs to Xlib: its width, its height, its pixels, and again at twice the
    // size, each pixel as four.
    std::vector<long> items;
    for (const int zoom : {1, 2}) {
        items.push_back(width * zoom);
        items.push_back(height * zoom);
        for (int y = 0; y < height * zoom; ++y)
            for (int x = 0; x < width * zoom; ++x)
                items.push_back(static_cast<long>(argb[(y / zoom) * width + x / zoom]));
    }
    const Xlib& x = Library();
    x.ChangeProperty(display, xwindow, x.InternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                     reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
}

void WatchSaverWindow(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return;
    saverWindow = xwindow;
    rootWindow = DefaultRootWindow(display);
    SDL_SetEventFilter(KeepWanted, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    ChangeEventMask(display, rootWindow, StructureNotifyMask | SubstructureNotifyMask, 0);
    WatchMonitors(display);
}

SystemEvent Classify(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return SystemEvent::Other;
    return Kind(event.syswm.msg->msg.x11.event);
}

bool ForeignWindowSize(uint64_t id, int& width, int& height, std::string& problem) {
    const Xlib& x = Library();
    if (!x.loaded) {
        problem = "the X11 library (libX11.so.6) is not installed";
        return false;
    }
    ::Display* display = x.OpenDisplay(nullptr);
    if (!display) {
        const char* name = environment::Variable("DISPLAY");
        problem = std::string("cannot open the X display ") + (name ? name : "(DISPLAY is not set)");
        return false;
    }
    // A bad window id is an X protocol error, which Xlib's default handler answers by ending the program.
    errors = 0;
    const auto previous = x.SetErrorHandler(CountError);
    XWindowAttributes attributes{};
    const Status ok = x.GetWindowAttributes(display, static_cast<::Window>(id), &attributes);
    x.Sync(display, False);
    x.SetErrorHandler(previous);
    x.CloseDisplay(display);
    if (!ok || errors != 0) {
        problem = "no such window on this display";
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

void TakeOverErrors() {
    const Xlib& x = Library();
    if (!x.loaded) return;
    x.SetIOErrorHandler(ConnectionLost);
    const XErrorHandler previous = x.SetErrorHandler(Error);
    // Xlib's own answer is the one found first; a second call only puts this handler back in front.
    if (!xlibHandler && previous != Error) xlibHandler = previous;
}

void WatchForeignWindow(uint64_t id) {
    foreignGone = false;
    foreignId = static_cast<unsigned long>(id);
}

bool ForeignWindowGone() { return foreignGone; }

void WatchHostWindow(SDL_Window* window) {
    ::Display* display;
    ::Window xwindow;
    if (!WindowInfo(window, display, xwindow)) return;
    ChangeEventMask(display, xwindow, ExposureMask | StructureNotifyMask, 0);
}

}  // namespace w16::display::sdl::x11
