#include "w16/display/web/web_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "w16/display/backends.h"
#include "w16/display/web/page.h"
#include "w16/display/web/page_pixels.h"
#include "w16/display/web/page_report.h"
#include "w16/kernel/store_hook.h"

namespace w16::display {

std::unique_ptr<Display> CreateWeb() { return std::make_unique<web::WebDisplay>(); }

namespace web {

namespace {

// The page's canvas, as ShowRect sends it pieces.
class Canvas2d final : public PageCanvas {
public:
    void Fill(const Rect& r, uint32_t colour) override {
        page::Fill(r.left, r.top, r.right - r.left, r.bottom - r.top, colour);
    }
    void Put(const Rect& r, const uint8_t* rgba) override {
        page::Put(r.left, r.top, r.right - r.left, r.bottom - r.top, rgba);
    }
};

// A store counts as done once the browser holds the settings folder.
bool KeepInBrowser(const std::string&, std::string* error) { return page::KeepSettings(error); }

}  // namespace

bool WebDisplay::Open(Mode mode) {
    const page::Opening o = page::Open(mode);
    if (o.width < 1 || o.height < 1 || o.scale < 1) {
        std::fprintf(stderr, "web: the page gave no screen to show on (%dx%d)\n", o.width, o.height);
        return false;
    }
    screen_.Reset(o.width, o.height);
    damage_.Clear();
    virtual_ = o.virtualClock;
    clock_.Reset();
    start_ = page::Clock();
    translator_.Configure(o.width, o.height, o.scale, 0, 0);
    if (o.cursorKnown) {
        translator_.SetCursor(o.cursorX / o.scale, o.cursorY / o.scale);
    } else {
        translator_.ForgetCursor();
    }
    // The canvas starts see-through: the black screen is shown whole at the first wait.
    damage_.AddAll(o.width, o.height);
    SetStoreKeeper(KeepInBrowser);
    return true;
}

uint32_t WebDisplay::Now() const {
    if (virtual_) return clock_.Now();
    return static_cast<uint32_t>(std::llround(page::Clock() - start_));
}

void WebDisplay::Drain() {
    PageReport report;
    double time = 0;
    while (page::Next(report, time)) {
        // A report's own time on the real clock; on the virtual one, input comes when the clock stands.
        const uint32_t at = virtual_ ? clock_.Now() : static_cast<uint32_t>(std::llround(std::max(0.0, time - start_)));
        Translate(report, at, translator_, queue_);
    }
}

bool WebDisplay::PollEvent(InputEvent& event) {
    Drain();
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

void WebDisplay::Present() {
    Canvas2d canvas;
    for (const Rect& r : damage_.Rects()) ShowRect(screen_, r, canvas, scratch_);
    damage_.Clear();
}

bool WebDisplay::Wait(uint32_t deadline) {
    Present();
    for (;;) {
        Drain();
        if (!queue_.empty()) return true;
        const uint32_t now = Now();
        if (deadline != kForever && now >= deadline) return false;
        if (!virtual_) {
            page::Wait(deadline == kForever ? -1.0 : static_cast<double>(deadline - now));
        } else if (clock_.Giving()) {
            clock_.Use(deadline);
        } else if (const double given = page::TakeGivenTime(); given >= 0) {
            clock_.Give(static_cast<uint32_t>(std::min(given, double{kForever - 1})));
        } else {
            page::Wait(-1.0);
        }
    }
}

void WebDisplay::CursorPos(int& x, int& y) const {
    x = translator_.CursorX();
    y = translator_.CursorY();
}

// A page cannot move the pointer: the move is the program's own reckoning, as on Wayland, and the pointer's
// next real move reports where it really is.
void WebDisplay::WarpCursor(int x, int y) { translator_.Warp(x, y, static_cast<uint32_t>(Now()), queue_); }

void WebDisplay::ShowCursor(bool visible) { page::ShowCursor(visible); }

void WebDisplay::EnableIme(bool enable) {
    translator_.SetTextInput(enable);
    page::EnableIme(enable);
}

void WebDisplay::SetTitle(const std::string& title) { page::SetTitle(title); }

}  // namespace web
}  // namespace w16::display
