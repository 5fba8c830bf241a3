// TextOut and GetTextExtent on random bytes, counts, places and mappings, in a window that reaches past the
// headless screen's corner. Whatever the bytes, the text paints only inside its cells and the window's
// visible part. Without a stretching mapping an opaque text paints exactly its cells there: the box at the
// mapped point as wide as GetTextExtent says and a cell high.
#include <w16/w16.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "fuzz_input.h"
#include "w16/display/canvas.h"
#include "w16/display/headless/headless.h"
#include "w16/gdi/font.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/user/core/desktop.h"

namespace w16::fuzz {
namespace {

// Each input becomes one text drawn on a lasting window, and the whole screen is then read back.
// TheScreen opens the display and makes the window on first use; Check takes its choices from the
// bytes, fills the screen with kUntouched, draws through a device context taken for this run, and
// judges every pixel against two boxes: the window's visible part and, when no stretching mapping
// is set, the text's cells. The screen outlives the run, so the fill has to come before each text.
// An empty result means the run passed; any other names the rule that was broken.
constexpr int kScreenWidth = 160, kScreenHeight = 120;
// The window's place: its right and bottom parts lie off the screen.
constexpr int kLeft = 100, kTop = 70, kWidth = 120, kHeight = 80;
constexpr uint32_t kUntouched = 0x00FF00;  // what the screen holds before each text (a pixel value)

struct Screen {
    std::unique_ptr<display::headless::Headless> display;
    HWND window = 0;
};

// The static is set up once, on the first call. The display lives on the heap, so the desktop
// opened on it keeps a valid reference when Screen is handed out of the lambda.
Screen& TheScreen() {
    static Screen screen = [] {
        Screen s;
        display::headless::Settings settings;
        settings.width = kScreenWidth;
        settings.height = kScreenHeight;
        s.display = display::headless::Create(settings);
        s.display->Open(display::Mode::Saver);
        user::OpenDesktop(*s.display, display::Mode::Saver);
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.hInstance = kProgramInstance;
        c.lpszClassName = "FuzzTextWindow";
        RegisterClass(&c);
        s.window = CreateWindowEx(0, "FuzzTextWindow", "", WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, 0, 0,
                                  kProgramInstance, nullptr);
        return s;
    }();
    return screen;
}

// Right and bottom are the first column and row outside the box: {0, 0, 160, 120} holds x from 0
// to 159.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    bool Holds(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Boxes that do not meet come out with left >= right or top >= bottom; Holds is then false
// everywhere, so callers need no special case.
Box Intersect(Box a, const Box& b) {
    a.left = std::max(a.left, b.left);
    a.top = std::max(a.top, b.top);
    a.right = std::min(a.right, b.right);
    a.bottom = std::min(a.bottom, b.bottom);
    return a;
}

std::string Check(std::string_view input) {
    Screen& s = TheScreen();
    if (!s.window) return "the test window could not be made";
    Input in(input);
    const bool stretched = in.Bool();
    const int16_t windowOrgX = in.I16() % 300, windowOrgY = in.I16() % 300;
    const int16_t viewportOrgX = in.I16() % 300, viewportOrgY = in.I16() % 300;
    const int16_t x = in.I16(), y = in.I16();
    const bool opaque = in.Bool();
    // These are read even when no mapping is set, so the text starts at byte 24 of the input
    // whichever way the first choice falls. Braces fix the order of the reads.
    const int16_t extents[4] = {in.I16(), in.I16(), in.I16(), in.I16()};
    const int16_t asked = in.I16();
    const std::string text(in.Rest());
    // A negative count goes through as it is, to see it refused. Others are cut to the bytes at
    // hand: 500 asked with 12 left gives 12, so TextOut is never told to read past the text.
    const int16_t count =
        asked < 0 ? asked : static_cast<int16_t>(std::min<size_t>(static_cast<uint16_t>(asked), text.size()));

    display::Canvas& screen = s.display->Screen();
    screen.Fill(screen.Bounds(), kUntouched);

    const HDC dc = GetDC(s.window);
    if (!dc) return "no device context for the window";
    SetWindowOrg(dc, windowOrgX, windowOrgY);
    SetViewportOrg(dc, viewportOrgX, viewportOrgY);
    if (stretched) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExt(dc, extents[0], extents[1]);
        SetViewportExt(dc, extents[2], extents[3]);
    }
    // RGB keeps red in the low byte, the screen's pixels in the high one: these two colours read
    // back as 0xFF0000 and 0x0000FF, both unlike kUntouched.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    const DWORD extent = GetTextExtent(dc, text.data(), count);
    const BOOL drawn = TextOut(dc, x, y, text.data(), count);
    ReleaseDC(s.window, dc);
    s.display->Wait(s.display->Now());

    if (count < 0) return drawn ? "a negative count was drawn" : "";
    if (!drawn) return "a text was not drawn";
    const int width = font::TextWidth(reinterpret_cast<const uint8_t*>(text.data()), count);
    if (!stretched && extent != static_cast<DWORD>(MAKELONG(static_cast<int16_t>(width), font::kCellHeight)))
        return "the extent is not the cells' width and height";

    // 100..220 by 70..150 cut to the screen gives 100..160 by 70..120.
    const Box visible = Intersect({kLeft, kTop, kLeft + kWidth, kTop + kHeight}, {0, 0, kScreenWidth, kScreenHeight});
    // Where the cells lie: their pixel size stays under any mapping; the mapping moves their corner only.
    Box cells{0, 0, 0, 0};
    bool known = !stretched;
    if (known) {
        // With x 10, a window origin of 4 and a viewport origin of -2 the cells start at screen
        // column 100 + 10 - 4 - 2 = 104.
        cells.left = kLeft + x - windowOrgX + viewportOrgX;
        cells.top = kTop + y - windowOrgY + viewportOrgY;
        cells.right = cells.left + width;
        cells.bottom = cells.top + font::kCellHeight;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    screen.Read(screen.Bounds(), pixels.data(), kScreenWidth);
    // Starts inside out, so that the first painted pixel sets all four sides and a run that paints
    // nothing stays Empty.
    Box painted{kScreenWidth, kScreenHeight, 0, 0};
    for (int py = 0; py < kScreenHeight; ++py) {
        for (int px = 0; px < kScreenWidth; ++px) {
            const uint32_t pixel = pixels[static_cast<size_t>(py) * kScreenWidth + px];
            if (pixel == kUntouched) {
                if (known && opaque && count > 0 && Intersect(cells, visible).Holds(px, py))
                    return "an opaque text left a pixel of its cells unpainted";
                continue;
            }
            if (!visible.Holds(px, py)) return "a text painted outside the window's visible part";
            if (known && !cells.Holds(px, py)) return "a text painted outside its cells";
            if (pixel != 0xFF0000 && (!opaque || pixel != 0x0000FF)) return "a text painted in a colour of its own";
            painted = {std::min(painted.left, px), std::min(painted.top, py), std::max(painted.right, px + 1),
                       std::max(painted.bottom, py + 1)};
        }
    }
    // This bound holds for stretched runs too, where the corner is unknown; clipping can only make
    // the painted box smaller.
    if (!painted.Empty() && (painted.right - painted.left > width || painted.bottom - painted.top > font::kCellHeight))
        return "a text painted more than its cells";
    return "";
}

}  // namespace

const Registered kRegistered{"text_out", Check};

}  // namespace w16::fuzz
