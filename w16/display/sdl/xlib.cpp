/*
 * Fills one table of typed function pointers for each of four X client libraries, looked up by
 * name at run time. A table is built at the first call of its accessor, inside the initializer of
 * a function-local static, and handed out by const reference from then on. Its `loaded` flag is
 * the result of the whole chain of lookups, so callers test it before they call through a pointer.
 * WindowInfo joins this to SDL: it gives out a window's X11 handles only when the libX11 table is
 * complete.
 */
#include "w16/display/sdl/xlib.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace w16::display::sdl::x11 {

namespace {

// F is deduced from the table's field, so the cast takes its signature from the X headers; `name`
// must be the function that field was declared from, as nothing checks the pair.
template <typename F>
bool Find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}

}  // namespace

// A failed load is kept too: the initializer runs once, so a library that appears later is not
// noticed. The handle is not closed, since the pointers lead into the library.
const Xlib& Library() {
    static const Xlib lib = [] {
        Xlib x;
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return x;
        // The chain stops at the first name not found and leaves the later fields null, so one
        // pointer being set does not mean that the table is usable.
        x.loaded = Find(library, "XOpenDisplay", x.OpenDisplay) && Find(library, "XCloseDisplay", x.CloseDisplay) &&
                   Find(library, "XGetWindowAttributes", x.GetWindowAttributes) &&
                   Find(library, "XSetErrorHandler", x.SetErrorHandler) &&
                   Find(library, "XSetIOErrorHandler", x.SetIOErrorHandler) &&
                   Find(library, "XDisplayString", x.NameOfDisplay) && Find(library, "XSync", x.Sync) &&
                   Find(library, "XFlush", x.Flush) && Find(library, "XGrabKeyboard", x.GrabKeyboard) &&
                   Find(library, "XGrabPointer", x.GrabPointer) && Find(library, "XSetInputFocus", x.SetInputFocus) &&
                   Find(library, "XSelectInput", x.SelectInput) && Find(library, "XInternAtom", x.InternAtom) &&
                   Find(library, "XChangeProperty", x.ChangeProperty) && Find(library, "XCreateGC", x.CreateGC) &&
                   Find(library, "XFreeGC", x.FreeGC) && Find(library, "XSetForeground", x.SetForeground) &&
                   Find(library, "XFillRectangles", x.FillRectangles) && Find(library, "XInitImage", x.InitImage) &&
                   Find(library, "XPutImage", x.PutImage) && Find(library, "XListPixmapFormats", x.ListPixmapFormats) &&
                   Find(library, "XQueryExtension", x.QueryExtension) && Find(library, "XFree", x.Free) &&
                   Find(library, "XRaiseWindow", x.RaiseWindow) &&
                   Find(library, "XMoveResizeWindow", x.MoveResizeWindow) &&
                   Find(library, "XChangeWindowAttributes", x.ChangeWindowAttributes) &&
                   Find(library, "XQueryPointer", x.QueryPointer) && Find(library, "XGetGeometry", x.GetGeometry) &&
                   Find(library, "XEventsQueued", x.EventsQueued);
        return x;
    }();
    return lib;
}

const Xext& Extensions() {
    static const Xext lib = [] {
        Xext x;
        void* library = dlopen("libXext.so.6", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return x;
        x.loaded = Find(library, "XShmAttach", x.ShmAttach) && Find(library, "XShmDetach", x.ShmDetach) &&
                   Find(library, "XShmPutImage", x.ShmPutImage);
        return x;
    }();
    return lib;
}

// XRRGetMonitors came with RandR 1.5: an older libXrandr leaves `loaded` false even though the
// other calls are found.
const Xrandr& RandR() {
    static const Xrandr lib = [] {
        Xrandr x;
        void* library = dlopen("libXrandr.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return x;
        x.loaded = Find(library, "XRRQueryExtension", x.QueryExtension) &&
                   Find(library, "XRRQueryVersion", x.QueryVersion) && Find(library, "XRRSelectInput", x.SelectInput) &&
                   Find(library, "XRRGetMonitors", x.GetMonitors) && Find(library, "XRRFreeMonitors", x.FreeMonitors);
        return x;
    }();
    return lib;
}

// `loaded` speaks of the client library alone; whether the server has Xinerama on is for IsActive
// to ask.
const Xinerama& XineramaLibrary() {
    static const Xinerama lib = [] {
        Xinerama x;
        void* library = dlopen("libXinerama.so.1", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return x;
        x.loaded =
            Find(library, "XineramaIsActive", x.IsActive) && Find(library, "XineramaQueryScreens", x.QueryScreens);
        return x;
    }();
    return lib;
}

bool WindowInfo(SDL_Window* window, ::Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller was built with, so it
    // is set before the query.
    SDL_VERSION(&info.version);
    // `info.info` is a union: its x11 member holds something only when the subsystem is X11.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    if (!Library().loaded) return false;
    // Both outputs are written only on success, and the connection remains SDL's to close.
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

}  // namespace w16::display::sdl::x11
