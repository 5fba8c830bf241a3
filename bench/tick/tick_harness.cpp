/*
 * Builds the screen and the window on first use and keeps them in function-local statics, so later
 * calls get the same ones. Asking for the window opens the screen first; decoding a sprite and the
 * plain step need neither. A screen that won't open or a sprite that won't decode ends the program
 * with status 1.
 */
#include "tick_harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "w16/formats/dib.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"
#include "w16/user/core/desktop.h"

namespace tick_bench {

w16::display::headless::Headless& Screen() {
    static std::unique_ptr<w16::display::headless::Headless> screen = [] {
        w16::display::headless::Settings settings;
        settings.width = kScreenWidth;
        settings.height = kScreenHeight;
        auto display = w16::display::headless::Create(settings);
        if (!display->Open(w16::display::Mode::Saver)) std::exit(1);
        w16::user::OpenDesktop(*display, w16::display::Mode::Saver);
        return display;
    }();
    return *screen;
}

void Present() { Screen().Wait(Screen().Now()); }

HWND FullScreenWindow() {
    // The desktop must be attached before the class is registered and the window created on it.
    Screen();
    static const HWND window = [] {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.hInstance = w16::kProgramInstance;
        c.lpszClassName = "TickBenchWindow";
        RegisterClass(&c);
        return CreateWindowEx(WS_EX_TOPMOST, "TickBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, kScreenWidth,
                              kScreenHeight, 0, 0, w16::kProgramInstance, nullptr);
    }();
    return window;
}

Sprite DecodedSprite(const char* name) {
    const w16::resources::Entry* entry = w16::resources::Find(w16::resources::kTypeBitmap, name);
    w16::dib::Image image;
    const char* error = "no such resource";
    // A missing entry short-circuits the decode, so `error` still holds its initial text for the
    // message.
    if (!entry || !w16::dib::DecodeDib({entry->data, entry->size}, image, error)) {
        std::fprintf(stderr, "tick bench: sprite %s: %s\n", name, error);
        std::exit(1);
    }
    return {image.width, image.height, std::move(image.pixels)};
}

// Nothing is clipped, so the caller keeps both areas inside the buffer. With x = 6 and y = 84,
// sprite row 1 lands at index 85 * 1920 + 6 = 163206.
void PlainStep(PlainScreen& screen, const Sprite& sprite, int x, int y, const RECT& strip) {
    uint32_t* base = screen.pixels.data();
    for (int row = 0; row < sprite.height; ++row)
        std::memcpy(base + static_cast<size_t>(y + row) * kScreenWidth + x,
                    sprite.pixels.data() + static_cast<size_t>(row) * sprite.width,
                    static_cast<size_t>(sprite.width) * sizeof(uint32_t));
    // Right and bottom are exclusive: a strip from 3 to 6 blacks out columns 3, 4 and 5.
    for (int row = strip.top; row < strip.bottom; ++row)
        std::fill(base + static_cast<size_t>(row) * kScreenWidth + strip.left,
                  base + static_cast<size_t>(row) * kScreenWidth + strip.right, 0u);
}

bool GdiStep(HWND window, HBITMAP bitmap, int16_t x, int16_t y, const RECT& strip) {
    const HDC dc = GetDC(window);
    const HDC memory = CreateCompatibleDC(dc);
    BITMAP size;
    GetObject(bitmap, sizeof size, &size);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    bool drawn = false;
    if (previous) {
        drawn = BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory context before the caller can delete it.
        SelectObject(memory, previous);
        // FillRect stands left of the && so that the strip is filled even after a failed copy.
        drawn = FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))) && drawn;
    }
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return drawn;
}

}  // namespace tick_bench
