/*
 * Finds where the monitors of an X display lie, as rectangles on the root window, and recognises
 * the events that tell of a change to them. RandR and Xinerama are both asked, and the root
 * window's size stands in when neither yields a rectangle. WatchMonitors stores the event base
 * that IsLayoutEvent compares against, so RandR's events are recognised only after it has run.
 */
#include "w16/display/sdl/x11_monitors.h"

#include <X11/extensions/randr.h>

#include "w16/display/sdl/xlib.h"

namespace w16::display::sdl::x11 {

namespace {

int randrEvents = -1;  // RandR's first event number, once its events are asked for

std::vector<Rect> RandRMonitors(::Display* display) {
    std::vector<Rect> monitors;
    const Xrandr& randr = RandR();
    int events = 0, errors = 0, major = 0, minor = 0;
    // Monitor requests came with RandR 1.5: version 1.4 gives an empty list here, 1.5 or 2.0 goes
    // on.
    if (!randr.loaded || !randr.QueryExtension(display, &events, &errors) ||
        !randr.QueryVersion(display, &major, &minor) || (major == 1 && minor < 5)) {
        return monitors;
    }
    int count = 0;
    XRRMonitorInfo* info = randr.GetMonitors(display, DefaultRootWindow(display), True, &count);
    for (int i = 0; i < count; ++i) {
        // Right and bottom are exclusive: a 1920 × 1080 monitor at (1920, 0) becomes {1920, 0,
        // 3840, 1080}.
        const Rect r{info[i].x, info[i].y, info[i].x + info[i].width, info[i].y + info[i].height};
        if (r.Empty()) continue;
        // The primary monitor goes first; the others keep the server's order.
        if (info[i].primary) {
            monitors.insert(monitors.begin(), r);
        } else {
            monitors.push_back(r);
        }
    }
    if (info) randr.FreeMonitors(info);
    return monitors;
}

std::vector<Rect> XineramaMonitors(::Display* display) {
    std::vector<Rect> monitors;
    const Xinerama& xinerama = XineramaLibrary();
    if (!xinerama.loaded || !xinerama.IsActive(display)) return monitors;
    int count = 0;
    XineramaScreenInfo* heads = xinerama.QueryScreens(display, &count);
    for (int i = 0; i < count; ++i) {
        const Rect r{heads[i].x_org, heads[i].y_org, heads[i].x_org + heads[i].width, heads[i].y_org + heads[i].height};
        if (!r.Empty()) monitors.push_back(r);
    }
    if (heads) Library().Free(heads);
    return monitors;
}

}  // namespace

std::vector<Rect> Monitors(::Display* display) {
    // Xinerama's list wins only when strictly longer; on a tie RandR's stays, with its primary
    // first.
    std::vector<Rect> monitors = RandRMonitors(display);
    // Where Xinerama joins several X screens, RandR tells of the first of them alone.
    if (std::vector<Rect> heads = XineramaMonitors(display); heads.size() > monitors.size()) monitors = heads;
    if (monitors.empty()) {
        int width = 0, height = 0;
        if (RootSize(display, width, height)) monitors.push_back(Rect{0, 0, width, height});
    }
    return monitors;
}

// On failure `width` and `height` are left untouched.
bool RootSize(::Display* display, int& width, int& height) {
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!Library().GetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void WatchMonitors(::Display* display) {
    const Xrandr& randr = RandR();
    int events = 0, errors = 0;
    if (!randr.loaded || !randr.QueryExtension(display, &events, &errors)) return;
    randrEvents = events;
    randr.SelectInput(display, DefaultRootWindow(display),
                      RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

// A child's ConfigureNotify reported through the root names the child in `xconfigure.window`, so
// it does not count as a layout change.
bool IsLayoutEvent(const XEvent& event) {
    if (event.type == ConfigureNotify && event.xconfigure.window == DefaultRootWindow(event.xconfigure.display))
        return true;
    // Without the check for -1, an event of type 0 would match -1 + RRNotify.
    return randrEvents >= 0 &&
           (event.type == randrEvents + RRScreenChangeNotify || event.type == randrEvents + RRNotify);
}

}  // namespace w16::display::sdl::x11
