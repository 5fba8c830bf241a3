// The button control: push buttons (the default one with its thicker frame), check boxes and group boxes.
// The press itself (the mouse or Space holding the button, the click on release) is the Press machine's; this
// file carries out what it answers and paints through the look.
//
// Radio buttons are not part of this platform yet: their styles act as the check boxes of the same kind.
#include <w16/w16.h>

#include "w16/user/controls/press.h"
#include "w16/user/core/look.h"
#include "w16/user/core/system_classes.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

struct ButtonState : ControlState {
    Press press;
    int check = 0;        // 0, 1, or 2 (neither) in a three-state box
    bool pushed = false;  // shows pressed: the press's look, or BM_SETSTATE's
    bool focused = false;
};

ButtonState* StateOf(HWND window) { return user::StateOf<ButtonState>(window); }

enum class Kind { Push, Check, Group };

// The button's kind is in the low four bits of its style.
constexpr DWORD kKindBits = 0x0F;

Kind KindOf(DWORD style) {
    switch (style & kKindBits) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return Kind::Check;
        case BS_GROUPBOX: return Kind::Group;
        default: return Kind::Push;
    }
}

bool ThreeState(DWORD style) {
    const DWORD kind = style & kKindBits;
    return kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// A button paints all of its client area itself, so a change needs no erasing first.
void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

void SetCheck(HWND window, int check) {
    ButtonState* state = StateOf(window);
    if (!state || state->check == check) return;
    state->check = check;
    Repaint(window);
}

// What a click does: an automatic box turns to its next state, then the parent hears of it.
void Click(HWND window) {
    const Window* w = FindLive(window);
    const ButtonState* state = StateOf(window);
    if (!w || !state) return;
    switch (w->style & kKindBits) {
        case BS_AUTOCHECKBOX:
        case BS_AUTORADIOBUTTON: SetCheck(window, state->check == 1 ? 0 : 1); break;
        case BS_AUTO3STATE: SetCheck(window, (state->check + 1) % 3); break;
        default: break;
    }
    NotifyParent(window, BN_CLICKED);
}

void Carry(HWND window, Press::Step step) {
    ButtonState* state = StateOf(window);
    if (!state) return;
    if (step.changed) {
        state->pushed = state->press.Pressed();
        Repaint(window);
    }
    if (step.click) Click(window);
}

bool OnButton(HWND window, LPARAM lParam) {
    RECT r{};
    GetClientRect(window, &r);
    const auto x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The press ends without a click: the focus went, the button was disabled.
void CancelPress(HWND window) {
    ButtonState* state = StateOf(window);
    if (!state) return;
    if (state->press.Tracking() && GetCapture() == window) ReleaseCapture();
    Carry(window, state->press.Cancel());
}

void Paint(HWND window) {
    PaintControl<ButtonState>(window, [](HDC dc, const Window& w, const ButtonState& state, const RECT& r) {
        const bool greyed = (w.style & WS_DISABLED) != 0;
        const look::ButtonLook shows{state.pushed, state.focused, greyed};
        switch (KindOf(w.style)) {
            case Kind::Push: look::PushButton(dc, r, w.text, (w.style & kKindBits) == BS_DEFPUSHBUTTON, shows); break;
            case Kind::Check: look::CheckBox(dc, r, w.text, state.check, shows); break;
            case Kind::Group: look::GroupBox(dc, r, w.text, greyed); break;
        }
    });
}

LRESULT DialogCode(DWORD style) {
    switch (KindOf(style)) {
        case Kind::Push:
            return DLGC_BUTTON | ((style & kKindBits) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case Kind::Check: return DLGC_BUTTON;
        case Kind::Group: return DLGC_STATIC;
    }
    return 0;
}

}  // namespace

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindLive(window);
    ButtonState* state = StateOf(window);
    if (!w || (!state && message != WM_NCCREATE)) return DefWindowProc(window, message, wParam, lParam);
    const Kind kind = KindOf(w->style);
    switch (message) {
        case WM_NCCREATE: w->control = std::make_unique<ButtonState>(); break;
        case WM_PAINT: Paint(window); return 0;
        case WM_SETTEXT:
            DefWindowProc(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, FALSE);
            return TRUE;
        case WM_ENABLE:
            if (!wParam) CancelPress(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE: return DialogCode(w->style);
        case WM_NCHITTEST:
            // The controls inside a group box's frame lie behind it: the mouse goes through to them.
            if (kind == Kind::Group) return HTTRANSPARENT;
            break;
        case WM_SETFOCUS:
            state->focused = true;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_KILLFOCUS:
            state->focused = false;
            CancelPress(window);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
            if (kind == Kind::Group) return 0;
            if (GetFocus() != window) SetFocus(window);
            if (!(state = StateOf(window))) return 0;
            SetCapture(window);
            Carry(window, state->press.MouseDown());
            return 0;
        case WM_MOUSEMOVE:
            if (state->press.Tracking()) Carry(window, state->press.MouseMove(OnButton(window, lParam)));
            return 0;
        case WM_LBUTTONUP:
            if (!state->press.Tracking()) return 0;
            if (GetCapture() == window) ReleaseCapture();
            Carry(window, state->press.MouseUp(OnButton(window, lParam)));
            return 0;
        case WM_KEYDOWN:
            if (wParam != VK_SPACE || kind == Kind::Group) break;
            Carry(window, state->press.KeyDown());
            return 0;
        case WM_KEYUP:
            if (wParam != VK_SPACE) break;
            Carry(window, state->press.KeyUp());
            return 0;
        case BM_GETCHECK: return kind == Kind::Check ? state->check : 0;
        case BM_SETCHECK:
            if (kind == Kind::Check) SetCheck(window, wParam >= 2 && ThreeState(w->style) ? 2 : (wParam != 0 ? 1 : 0));
            return 0;
        case BM_GETSTATE:
            return (kind == Kind::Check ? state->check : 0) | (state->pushed ? BST_PUSHED : 0) |
                   (state->focused ? BST_FOCUS : 0);
        case BM_SETSTATE:
            if (state->pushed != (wParam != 0)) {
                state->pushed = wParam != 0;
                Repaint(window);
            }
            return 0;
        case BM_SETSTYLE:
            w->style = (w->style & ~kKindBits) | (wParam & kKindBits);
            if (LOWORD(lParam)) Repaint(window);
            return 0;
        case BM_CLICK:
            if (kind != Kind::Group && !(w->style & WS_DISABLED)) Click(window);
            return 0;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace w16::user
