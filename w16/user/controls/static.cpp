// The static control: a text wrapped at its width, or an icon. It takes no input: the mouse passes through it
// to what lies behind, and the dialog keyboard knows it as a static (its shortcut moves the focus on, which
// is the dialog manager's to do).
#include <w16/w16.h>

#include "w16/user/core/look.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/system_classes.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

struct StaticState : ControlState {
    HICON icon = 0;
};

StaticState* StateOf(HWND window) { return user::StateOf<StaticState>(window); }

// The static's kind is in the low four bits of its style.
DWORD Kind(DWORD style) { return style & 0x0F; }

look::Align AlignOf(DWORD style) {
    switch (Kind(style)) {
        case SS_CENTER: return look::Align::Center;
        case SS_RIGHT: return look::Align::Right;
        default: return look::Align::Left;
    }
}

// An icon static takes its icon's size and keeps its place, as an SS_ICON control does whatever size its
// template gives it (the wrong-password notice gives 0 x 0).
HICON SetIcon(HWND window, HICON icon) {
    StaticState* state = StateOf(window);
    if (!state) return 0;
    const HICON previous = state->icon;
    state->icon = icon;
    if (icon) {
        const Rect r = Find(window)->rect;
        MoveWindow(window, static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), metrics::kIcon, metrics::kIcon,
                   TRUE);
    }
    InvalidateRect(window, nullptr, TRUE);
    return previous;
}

void Paint(HWND window) {
    PaintControl<StaticState>(window, [](HDC dc, const Window& w, const StaticState& state, const RECT& r) {
        if (Kind(w.style) == SS_ICON)
            look::StaticIcon(dc, r, state.icon);
        else
            look::StaticText(dc, r, w.text, AlignOf(w.style), !(w.style & SS_NOPREFIX), (w.style & WS_DISABLED) != 0);
    });
}

}  // namespace

LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE:
            if (Window* w = Find(window)) w->control = std::make_unique<StaticState>();
            break;
        case WM_CREATE: {
            // The text of an icon static names its icon among the instance's resources ("#100" for a number).
            const Window* w = Find(window);
            if (w && Kind(w->style) == SS_ICON && !w->text.empty())
                if (const HICON icon = LoadIcon(w->instance, w->text.c_str())) SetIcon(window, icon);
            return 0;
        }
        case WM_PAINT: Paint(window); return 0;
        case WM_SETTEXT:
            DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return TRUE;
        case WM_ENABLE: InvalidateRect(window, nullptr, TRUE); return 0;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case STM_SETICON: {
            const Window* w = Find(window);
            return w && Kind(w->style) == SS_ICON ? SetIcon(window, static_cast<HICON>(wParam)) : 0;
        }
        case STM_GETICON: {
            const StaticState* state = StateOf(window);
            return state ? state->icon : 0;
        }
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace w16::user
