// Xlib and its shared-memory images (libXext), loaded at run time as SDL loads them, so that the programs also
// run where there is no X11 at all: the calls that the display makes on X11 beyond SDL, and the X connection
// and window behind an SDL window.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace w16::display::sdl::x11 {

struct Xlib {
    decltype(&::XOpenDisplay) OpenDisplay = nullptr;
    decltype(&::XCloseDisplay) CloseDisplay = nullptr;
    decltype(&::XGetWindowAttributes) GetWindowAttributes = nullptr;
    decltype(&::XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&::XSetIOErrorHandler) SetIOErrorHandler = nullptr;
    decltype(&::XDisplayString) NameOfDisplay = nullptr;
    decltype(&::XSync) Sync = nullptr;
    decltype(&::XFlush) Flush = nullptr;
    decltype(&::XGrabKeyboard) GrabKeyboard = nullptr;
    decltype(&::XGrabPointer) GrabPointer = nullptr;
    decltype(&::XSetInputFocus) SetInputFocus = nullptr;
    decltype(&::XSelectInput) SelectInput = nullptr;
    decltype(&::XInternAtom) InternAtom = nullptr;
    decltype(&::XChangeProperty) ChangeProperty = nullptr;
    decltype(&::XCreateGC) CreateGC = nullptr;
    decltype(&::XFreeGC) FreeGC = nullptr;
    decltype(&::XSetForeground) SetForeground = nullptr;
    decltype(&::XFillRectangles) FillRectangles = nullptr;
    decltype(&::XInitImage) InitImage = nullptr;
    decltype(&::XPutImage) PutImage = nullptr;
    decltype(&::XListPixmapFormats) ListPixmapFormats = nullptr;
    decltype(&::XQueryExtension) QueryExtension = nullptr;
    decltype(&::XFree) Free = nullptr;
    decltype(&::XRaiseWindow) RaiseWindow = nullptr;
    decltype(&::XMoveResizeWindow) MoveResizeWindow = nullptr;
    decltype(&::XChangeWindowAttributes) ChangeWindowAttributes = nullptr;
    decltype(&::XQueryPointer) QueryPointer = nullptr;
    decltype(&::XGetGeometry) GetGeometry = nullptr;
    decltype(&::XEventsQueued) EventsQueued = nullptr;
    bool loaded = false;  // all of the above were found
};

const Xlib& Library();

// The monitors as RandR (libXrandr, 1.5) and Xinerama (libXinerama) tell of them; each is there or not.
struct Xrandr {
    decltype(&::XRRQueryExtension) QueryExtension = nullptr;
    decltype(&::XRRQueryVersion) QueryVersion = nullptr;
    decltype(&::XRRSelectInput) SelectInput = nullptr;
    decltype(&::XRRGetMonitors) GetMonitors = nullptr;
    decltype(&::XRRFreeMonitors) FreeMonitors = nullptr;
    bool loaded = false;
};

const Xrandr& RandR();

struct Xinerama {
    decltype(&::XineramaIsActive) IsActive = nullptr;
    decltype(&::XineramaQueryScreens) QueryScreens = nullptr;
    bool loaded = false;
};

const Xinerama& XineramaLibrary();

struct Xext {
    decltype(&::XShmAttach) ShmAttach = nullptr;
    decltype(&::XShmDetach) ShmDetach = nullptr;
    decltype(&::XShmPutImage) ShmPutImage = nullptr;
    bool loaded = false;
};

const Xext& Extensions();

// The X connection and window of `window`; false when it is not on X11 or Xlib is not there.
bool WindowInfo(SDL_Window* window, ::Display*& display, ::Window& xwindow);

}  // namespace w16::display::sdl::x11
