// The floor of a saver's tick on X11, for the cost-of-running comparison: a raw Xlib program that draws what a
// saver draws and nothing else. A window over the whole screen that no window manager handles, black; every
// 200 ms each figure steps 3 pixels, and the rectangle it left and entered goes to the server as one image
// through memory shared with it (a megabyte, taken in turn, the program waiting for the server only when it
// comes round, as the savers do); one flush a tick, and a sleep in poll() until the next tick or an event.
//   raw_xlib lanes     five 48 x 48 figures along five lanes across the screen, as TOVARA's
//   raw_xlib columns   twenty 32 x 108 figures up and down twenty columns, as KUNURA's with 20 figures
// Ends on a key, a click or SIGTERM.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kStep = 3;
constexpr long kTickMs = 200;
constexpr size_t kSharedBytes = 1 << 20;

volatile sig_atomic_t ending = 0;
void End(int) { ending = 1; }

long NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

struct Figure {
    int x, y;
    bool forward;
};

// A figure-like picture: a white body with a blue band and a dark outline, on black.
uint32_t Pixel(int x, int y, int w, int h) {
    const int dx = x - w / 2, dy = y - h / 2;
    if (dx * dx + (dy + h / 4) * (dy + h / 4) < w * w / 36) return 0xF0D0A0;
    if (std::abs(dx) < w / 5 && std::abs(dy) < h / 3) return dy > h / 6 ? 0x2040C0 : 0xFFFFFF;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool columns = argc > 1 && std::strcmp(argv[1], "columns") == 0;
    const int count = columns ? 20 : 5, fw = columns ? 32 : 48, fh = columns ? 108 : 48;
    signal(SIGTERM, End);
    signal(SIGINT, End);
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "raw_xlib: cannot open the display\n");
        return 1;
    }
    const int screen = DefaultScreen(x);
    const int w = DisplayWidth(x, screen), h = DisplayHeight(x, screen);
    XVisualInfo want{};
    want.screen = screen;
    want.depth = 24;
    want.c_class = TrueColor;
    int found = 0;
    XVisualInfo* visual = XGetVisualInfo(x, VisualScreenMask | VisualDepthMask | VisualClassMask, &want, &found);
    if (!visual || !XShmQueryExtension(x)) {
        std::fprintf(stderr, "raw_xlib: needs a 24-bit true-colour visual and shared memory\n");
        return 1;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0;
    attributes.event_mask = ExposureMask | KeyPressMask | ButtonPressMask;
    attributes.colormap = XCreateColormap(x, RootWindow(x, screen), visual->visual, AllocNone);
    attributes.border_pixel = 0;
    const Window window =
        XCreateWindow(x, RootWindow(x, screen), 0, 0, w, h, 0, 24, InputOutput, visual->visual,
                      CWOverrideRedirect | CWBackPixel | CWEventMask | CWColormap | CWBorderPixel, &attributes);
    XMapRaised(x, window);
    const GC gc = XCreateGC(x, window, 0, nullptr);

    XShmSegmentInfo segment{};
    segment.shmid = shmget(IPC_PRIVATE, kSharedBytes, IPC_CREAT | 0600);
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = True;
    XShmAttach(x, &segment);
    XSync(x, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    size_t used = 0;

    std::vector<uint32_t> picture(static_cast<size_t>(fw) * fh);
    for (int py = 0; py < fh; ++py)
        for (int px = 0; px < fw; ++px) picture[static_cast<size_t>(py) * fw + px] = Pixel(px, py, fw, fh);
    std::vector<Figure> figures;
    for (int i = 0; i < count; ++i) {
        const bool forward = i % 2 == 0;
        if (columns) {
            figures.push_back({(2 * i + 1) * w / (2 * count) - fw / 2, forward ? -fh : h, forward});
        } else {
            figures.push_back({forward ? -fw : w, (2 * i + 1) * h / 10 - fh / 2, forward});
        }
    }

    // The rectangle (left, top)-(right, bottom), black with figure `f` in it, to the server as one image.
    const auto put = [&](const Figure& f, int left, int top, int right, int bottom) {
        left = std::max(0, left);
        top = std::max(0, top);
        right = std::min(w, right);
        bottom = std::min(h, bottom);
        if (left >= right || top >= bottom) return;
        const int rw = right - left, rh = bottom - top;
        const size_t bytes = (static_cast<size_t>(rw) * rh * 4 + 63) / 64 * 64;
        if (used + bytes > kSharedBytes) {
            XSync(x, False);
            used = 0;
        }
        auto* pixels = reinterpret_cast<uint32_t*>(segment.shmaddr + used);
        used += bytes;
        for (int py = 0; py < rh; ++py) {
            for (int px = 0; px < rw; ++px) {
                const int sx = left + px - f.x, sy = top + py - f.y;
                pixels[static_cast<size_t>(py) * rw + px] =
                    sx >= 0 && sx < fw && sy >= 0 && sy < fh ? picture[static_cast<size_t>(sy) * fw + sx] : 0;
            }
        }
        XImage* image =
            XShmCreateImage(x, visual->visual, 24, ZPixmap, reinterpret_cast<char*>(pixels), &segment, rw, rh);
        XShmPutImage(x, window, gc, image, 0, 0, left, top, rw, rh, False);
        image->data = nullptr;
        XDestroyImage(image);
    };
    // One figure's step: the rectangle it covered and covers now.
    const auto step = [&](Figure& f) {
        const int oldX = f.x, oldY = f.y;
        if (columns) {
            f.y += f.forward ? kStep : -kStep;
            if (f.y > h) f.y = -fh;
            if (f.y < -fh) f.y = h;
        } else {
            f.x += f.forward ? kStep : -kStep;
            if (f.x > w) f.x = -fw;
            if (f.x < -fw) f.x = w;
        }
        put(f, std::min(oldX, f.x), std::min(oldY, f.y), std::max(oldX, f.x) + fw, std::max(oldY, f.y) + fh);
    };

    long next = NowMs() + kTickMs;
    pollfd fd{ConnectionNumber(x), POLLIN, 0};
    while (!ending) {
        XFlush(x);
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == KeyPress || e.type == ButtonPress) ending = 1;
            if (e.type == Expose && e.xexpose.count == 0) {
                XClearWindow(x, window);
                for (const Figure& f : figures) put(f, f.x, f.y, f.x + fw, f.y + fh);
            }
        }
        if (ending) break;
        const long now = NowMs();
        if (now < next) {
            if (poll(&fd, 1, static_cast<int>(next - now)) < 0 && errno != EINTR) break;
            continue;
        }
        next += kTickMs;
        for (Figure& f : figures) step(f);
    }
    XShmDetach(x, &segment);
    XCloseDisplay(x);
    shmdt(segment.shmaddr);
    return 0;
}
