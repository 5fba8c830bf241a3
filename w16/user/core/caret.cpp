// The caret: a rectangle of the owner's client area, shown by inverting it, so that inverting it again takes
// it away without the window's help. Whether it shows follows from the hide count, the blink's phase and
// whether the owner is painting; Sync brings the screen into line after each change.
#include "w16/user/core/caret.h"

#include "w16/display/display.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

struct Caret {
    HWND owner = 0;  // 0: there is no caret
    int16_t x = 0, y = 0, width = 0, height = 0;
    int hidden = 0;       // HideCaret calls not yet undone; it is made hidden
    int painting = 0;     // BeginPaint calls of the owner not yet ended
    bool phaseOn = true;  // the blink's phase
    bool drawn = false;   // inverted on the screen now
    uint32_t nextBlink = 0;
};

Caret caret;
UINT blinkTime = metrics::kCaretBlinkTime;

bool Showing() { return caret.owner && caret.hidden == 0 && caret.painting == 0; }

void Invert() {
    const HDC dc = GetDC(caret.owner);
    const RECT r{caret.x, caret.y, static_cast<int16_t>(caret.x + caret.width),
                 static_cast<int16_t>(caret.y + caret.height)};
    if (dc) InvertRect(dc, &r);
    ReleaseDC(caret.owner, dc);
    caret.drawn = !caret.drawn;
}

void Sync() {
    if (caret.owner && (Showing() && caret.phaseOn) != caret.drawn) Invert();
}

// The caret shows now, and for a whole blink time, as after typing or a move.
void Restart() {
    caret.phaseOn = true;
    caret.nextBlink = GetTickCount() + blinkTime;
    Sync();
}

bool Owns(HWND window) { return caret.owner && (window == 0 || window == caret.owner); }

}  // namespace

uint32_t NextCaretBlink() { return Showing() ? caret.nextBlink : display::Display::kForever; }

void BlinkCaret() {
    if (!Showing()) return;
    const uint32_t now = GetTickCount();
    if (static_cast<int32_t>(now - caret.nextBlink) < 0) return;
    caret.phaseOn = !caret.phaseOn;
    caret.nextBlink = now + blinkTime;
    Sync();
}

void CaretPaintBegins(HWND window) {
    if (caret.owner != window) return;
    ++caret.painting;
    Sync();
}

void CaretPaintEnds(HWND window) {
    if (caret.owner != window || caret.painting == 0) return;
    --caret.painting;
    Sync();
}

void ForgetCaretFor(HWND window) {
    if (caret.owner == window) caret = Caret{};
}

}  // namespace w16::user

using namespace w16::user;

void CreateCaret(HWND window, HBITMAP, int16_t width, int16_t height) {
    if (!FindLive(window)) return;
    DestroyCaret();
    caret.owner = window;
    caret.width = width > 0 ? width : metrics::kBorder;
    caret.height = height > 0 ? height : metrics::kBorder;
    caret.hidden = 1;
}

void DestroyCaret() {
    if (!caret.owner) return;
    ++caret.hidden;
    Sync();
    caret = Caret{};
}

void HideCaret(HWND window) {
    if (!Owns(window)) return;
    ++caret.hidden;
    Sync();
}

void ShowCaret(HWND window) {
    if (!Owns(window) || caret.hidden == 0) return;
    if (--caret.hidden == 0) Restart();
}

void SetCaretPos(int16_t x, int16_t y) {
    if (!caret.owner) return;
    if (caret.drawn) Invert();
    caret.x = x;
    caret.y = y;
    Restart();
}

void GetCaretPos(LPPOINT point) {
    if (point) *point = POINT{caret.x, caret.y};
}

void SetCaretBlinkTime(UINT milliseconds) { blinkTime = milliseconds > 0 ? milliseconds : 1; }

UINT GetCaretBlinkTime() { return blinkTime; }
