#include "w16/display/sdl/x11_frames.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "w16/display/sdl/xlib.h"
#include "w16/display/sdl/zoom.h"

namespace w16::display::sdl {

namespace {

// The screen's pixels as they lie in memory; Xlib reorders their bytes where the server wants them otherwise.
constexpr int kByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
constexpr unsigned long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// A changed rectangle up to this size in window pixels goes as one image even where some of its tiles are of one
// colour: one request to the server rather than one for each tile. A larger one (the whole screen shown again) goes
// tile by tile, its tiles of one colour as fills.
constexpr int64_t kOneImagePixels = 256 * 256;

// The memory shared with the server: enough for the images of a few steps of a saver (20 figures of
// 32 × 111 pixels are 280 KB), so that the program waits for the server only every few steps.
constexpr size_t kSharedBytes = 1 << 20;

int64_t Area(const Rect& r) { return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top); }

// Whether the server keeps 24-bit pixels as the screen does, 32 bits each in rows padded to 32 bits and in
// this machine's byte order: a shared image is read as it lies.
bool ServerKeepsPixelsAsTheScreen(::Display* display) {
    const x11::Xlib& x = x11::Library();
    if (ImageByteOrder(display) != kByteOrder) return false;
    int count = 0;
    XPixmapFormatValues* formats = x.ListPixmapFormats(display, &count);
    bool same = false;
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == 24) same = formats[i].bits_per_pixel == 32 && formats[i].scanline_pad == 32;
    }
    if (formats) x.Free(formats);
    return same;
}

// The extension's requests and the error that an attach that fails brings, while it is tried.
int sharedMemoryRequests = -1;
bool attachFailed = false;
XErrorHandler handlerBefore = nullptr;

int AttachError(::Display* display, XErrorEvent* error) {
    if (error->request_code == sharedMemoryRequests) {
        attachFailed = true;
        return 0;
    }
    return handlerBefore ? handlerBefore(display, error) : 0;
}

// X coordinates and sizes are 16-bit.
XRectangle ToX(const Rect& r) {
    const auto coordinate = [](int v) { return static_cast<short>(std::clamp(v, SHRT_MIN, SHRT_MAX)); };
    const auto length = [](int v) { return static_cast<unsigned short>(std::clamp(v, 0, USHRT_MAX)); };
    return XRectangle{coordinate(r.left), coordinate(r.top), length(r.right - r.left), length(r.bottom - r.top)};
}

}  // namespace

// The shared memory, taken in turn: images go one after another, and when the next one does not fit the
// program waits until the server has read them all and starts again at the beginning.
struct X11Frames::Shared {
    XShmSegmentInfo segment{};
    size_t used = 0;
    ::Display* display = nullptr;  // set once the server has attached the memory

    // Memory that the server has attached; false (and nothing kept) where it cannot. The memory is the
    // user's alone.
    bool Open(::Display* d) {
        const x11::Xlib& x = x11::Library();
        int event = 0, error = 0;
        if (!x11::Extensions().loaded || !x.QueryExtension(d, "MIT-SHM", &sharedMemoryRequests, &event, &error) ||
            !ServerKeepsPixelsAsTheScreen(d)) {
            return false;
        }
        segment.shmid = shmget(IPC_PRIVATE, kSharedBytes, IPC_CREAT | 0600);
        if (segment.shmid < 0) return false;
        segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        if (segment.shmaddr == reinterpret_cast<char*>(-1)) {
            shmctl(segment.shmid, IPC_RMID, nullptr);
            return false;
        }
        segment.readOnly = True;
        // A server on another machine, or of another user, cannot attach it: an X error, caught here.
        attachFailed = false;
        handlerBefore = x.SetErrorHandler(AttachError);
        x11::Extensions().ShmAttach(d, &segment);
        x.Sync(d, False);
        x.SetErrorHandler(handlerBefore);
        // The memory goes once both have let go of it.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (attachFailed) {
            shmdt(segment.shmaddr);
            return false;
        }
        display = d;
        return true;
    }

    ~Shared() {
        if (!display) return;
        x11::Extensions().ShmDetach(display, &segment);
        x11::Library().Sync(display, False);
        shmdt(segment.shmaddr);
    }

    // Room for `pixels` pixels, null when they could never fit. Each image starts on a cache line.
    uint32_t* Take(size_t pixels) {
        constexpr size_t kCacheLine = 64;
        const size_t bytes = (pixels * sizeof(uint32_t) + kCacheLine - 1) / kCacheLine * kCacheLine;
        if (bytes > kSharedBytes) return nullptr;
        if (used + bytes > kSharedBytes) {
            x11::Library().Sync(display, False);
            used = 0;
        }
        uint32_t* room = reinterpret_cast<uint32_t*>(segment.shmaddr + used);
        used += bytes;
        return room;
    }
};

X11Frames::X11Frames() = default;
X11Frames::~X11Frames() { Close(); }

bool X11Frames::Open(SDL_Window* window, int scale) {
    Close();
    ::Display* display;
    ::Window xwindow;
    if (!x11::WindowInfo(window, display, xwindow)) return false;
    const x11::Xlib& x = x11::Library();
    XWindowAttributes attributes{};
    if (!x.GetWindowAttributes(display, xwindow, &attributes) || !attributes.visual) return false;
    const Visual& visual = *attributes.visual;
    // SDL gives its windows a direct-colour visual where there is one, with colour maps that leave each
    // value as it is; to the pixels that is true colour.
    const bool trueColour = visual.c_class == TrueColor || visual.c_class == DirectColor;
    if (attributes.depth != 24 || !trueColour || visual.red_mask != kRed || visual.green_mask != kGreen ||
        visual.blue_mask != kBlue) {
        return false;
    }
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = x.CreateGC(display, xwindow, GCGraphicsExposures, &values);
    if (!gc_) return false;
    window_ = window;
    display_ = display;
    xwindow_ = xwindow;
    scale_ = scale;
    shared_ = std::make_unique<Shared>();
    if (!shared_->Open(display)) shared_.reset();
    return true;
}

void X11Frames::Close() {
    shared_.reset();
    if (gc_) x11::Library().FreeGC(display_, gc_);
    gc_ = nullptr;
    display_ = nullptr;
    window_ = nullptr;
    fills_.clear();
    image_ = {};
}

void X11Frames::AddFill(const Rect& rect, uint32_t colour) {
    auto fills = std::find_if(fills_.begin(), fills_.end(), [&](const Fills& f) { return f.colour == colour; });
    if (fills == fills_.end()) fills = fills_.insert(fills_.end(), Fills{colour, {}});
    std::vector<Rect>& rects = fills->rects;
    // The tiles of a row come left to right: one rectangle for each run of them.
    if (!rects.empty() && rects.back().right == rect.left && rects.back().top == rect.top &&
        rects.back().bottom == rect.bottom) {
        rects.back().right = rect.right;
    } else {
        rects.push_back(rect);
    }
}

void X11Frames::PutImage(const Canvas& screen, const Rect& rect) {
    const int w = (rect.right - rect.left) * scale_, h = (rect.bottom - rect.top) * scale_;
    const size_t pixels = static_cast<size_t>(w) * h;
    uint32_t* data = shared_ ? shared_->Take(pixels) : nullptr;
    const bool shared = data != nullptr;
    if (!shared) {
        image_.resize(pixels);
        data = image_.data();
    }
    ZoomRect(screen, rect, scale_, data, w);
    XImage image{};
    image.width = w;
    image.height = h;
    image.format = ZPixmap;
    image.data = reinterpret_cast<char*>(data);
    image.byte_order = kByteOrder;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = kByteOrder;
    image.bitmap_pad = 32;
    image.depth = 24;
    image.bytes_per_line = w * 4;
    image.bits_per_pixel = 32;
    image.red_mask = kRed;
    image.green_mask = kGreen;
    image.blue_mask = kBlue;
    const x11::Xlib& x = x11::Library();
    if (!x.InitImage(&image)) return;
    if (shared) {
        image.obdata = reinterpret_cast<char*>(&shared_->segment);
        x11::Extensions().ShmPutImage(display_, xwindow_, gc_, &image, 0, 0, rect.left * scale_, rect.top * scale_, w,
                                      h, False);
        return;
    }
    // Xlib copies the pixels into its request before it returns: the buffer is free for the next image.
    x.PutImage(display_, xwindow_, gc_, &image, 0, 0, rect.left * scale_, rect.top * scale_, w, h);
}

void X11Frames::SendFills() {
    const x11::Xlib& x = x11::Library();
    std::vector<XRectangle> rects;
    for (Fills& fills : fills_) {
        if (fills.rects.empty()) continue;
        rects.clear();
        for (const Rect& r : fills.rects) rects.push_back(ToX(r));
        // The window's pixels are the screen's: a colour is its own pixel value.
        x.SetForeground(display_, gc_, fills.colour);
        x.FillRectangles(display_, xwindow_, gc_, rects.data(), static_cast<int>(rects.size()));
        fills.rects.clear();
    }
}

void X11Frames::Show(const Canvas& screen, const std::vector<Rect>& damage, bool beyond) {
    if (!gc_) return;
    const auto scaled = [&](const Rect& r) {
        return Rect{r.left * scale_, r.top * scale_, r.right * scale_, r.bottom * scale_};
    };
    for (const Rect& r : damage) {
        uint32_t colour = 0;
        if (screen.OneColour(r, colour)) {
            AddFill(scaled(r), colour);
        } else if (Area(r) * scale_ * scale_ <= kOneImagePixels) {
            PutImage(screen, r);
        } else {
            screen.ForEachPiece(r, [&](const Rect& piece, const Surface* pixels, uint32_t c) {
                if (pixels) {
                    PutImage(screen, piece);
                } else {
                    AddFill(scaled(piece), c);
                }
            });
        }
    }
    if (beyond) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const int w = screen.Width() * scale_, h = screen.Height() * scale_;
        if (ww > w) AddFill(Rect{w, 0, ww, wh}, 0);
        if (wh > h) AddFill(Rect{0, h, std::min(w, ww), wh}, 0);
    }
    SendFills();
}

}  // namespace w16::display::sdl
