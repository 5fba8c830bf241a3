// Input: the display's events become the platform's messages. Keys go to the focus window (as system keys
// when Alt is held or no window has the focus), mouse messages to the window that has captured the mouse or
// else the one under the cursor, which first hears WM_SETCURSOR. Activation changes, system commands and the
// request to quit are carried out when their turn in the input queue comes.
#include <cstdlib>
#include <deque>

#include "w16/user/core/desktop.h"
#include "w16/user/core/focus.h"
#include "w16/user/core/input.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/monitors.h"
#include "w16/user/core/queue.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

using display::InputEvent;

std::deque<InputEvent> pending;
std::deque<MSG> ready;    // input turned into messages that no GetMessage has taken yet
uint8_t buttonsDown = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
uint8_t modifiers = 0;    // as the last key event had them

// Marks the mouse moves that the platform makes itself when the window under the cursor changes.
constexpr uint8_t kSyntheticMove = 0x80;

// The press that a second one may make a double click of.
struct LastPress {
    HWND window = 0;
    display::Button button = display::Button::Left;
    uint32_t time = 0;
    int x = 0, y = 0;
    bool valid = false;
} lastPress;

WORD ButtonBit(display::Button b) {
    switch (b) {
        case display::Button::Left: return MK_LBUTTON;
        case display::Button::Right: return MK_RBUTTON;
        case display::Button::Middle: return MK_MBUTTON;
    }
    return 0;
}

UINT DownMessage(display::Button b) {
    switch (b) {
        case display::Button::Left: return WM_LBUTTONDOWN;
        case display::Button::Right: return WM_RBUTTONDOWN;
        case display::Button::Middle: return WM_MBUTTONDOWN;
    }
    return WM_LBUTTONDOWN;
}

WORD KeyState(const InputEvent& e) {
    WORD state = buttonsDown;
    if (e.modifiers == kSyntheticMove) return state;
    if (e.modifiers & display::kShift) state |= MK_SHIFT;
    if (e.modifiers & display::kCtrl) state |= MK_CONTROL;
    return state;
}

// The key message's lParam: repeat count 1, the context bit for Alt, and the previous-state and transition
// bits of a release.
LPARAM KeyData(const InputEvent& e, bool release) {
    DWORD data = 1;
    if (e.modifiers & display::kAlt) data |= 1u << 29;
    if (release) data |= 0xC0000000u;
    return static_cast<LPARAM>(data);
}

// The window that a mouse event at (x, y) goes to, or 0.
HWND MouseTarget(int x, int y) {
    if (HWND captured = GetCapture()) return captured;
    return WindowFromScreenPoint(x, y);
}

// Whether the mouse may act on the window: not while its top-level window is disabled (a modal dialog is up).
bool MouseAllowed(HWND target) {
    Window* top = FindLive(TopLevelOf(target));
    return top && !(top->style & WS_DISABLED);
}

LPARAM ClientPoint(HWND target, int x, int y) {
    POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ScreenToClient(target, &p);
    return MAKELPARAM(p.x, p.y);
}

void QuitEverything() {
    // As when each window is closed: the windows go, front first, and with them the program's loops.
    std::vector<HWND> tops = TopLevelWindows();
    for (HWND top : tops)
        if (FindLive(top)) DestroyWindow(top);
}

bool MouseMessage(const InputEvent& e, MSG& message) {
    const HWND captured = GetCapture();
    const HWND target = captured ? captured : MouseTarget(e.x, e.y);
    if (!target) return false;
    UINT msg = WM_MOUSEMOVE;
    if (e.kind == InputEvent::Kind::ButtonDown) msg = DownMessage(e.button);
    if (e.kind == InputEvent::Kind::ButtonUp) msg = DownMessage(e.button) + 1;

    // The window that holds the mouse gets everything in its client coordinates; any other window is asked
    // what lies under the cursor, its frame or its client area.
    const bool allowed = captured || MouseAllowed(target);
    int16_t hit = HTCLIENT;
    if (!captured) {
        hit = allowed ? static_cast<int16_t>(SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(e.x, e.y))) : HTERROR;
        if (FindLive(target)) SendMessage(target, WM_SETCURSOR, target, MAKELPARAM(hit, msg));
    }
    if (!allowed || !FindLive(target)) return false;

    const POINT pt{static_cast<int16_t>(e.x), static_cast<int16_t>(e.y)};
    if (e.kind == InputEvent::Kind::ButtonDown) {
        const HWND top = TopLevelOf(target);
        if (!captured && top != GetActiveWindow()) ActivateWindow(top, WA_CLICKACTIVE);
        if (!FindLive(target)) return false;
        Window* w = Find(target);
        const bool dbl = hit == HTCLIENT && (w->windowClass->info.style & CS_DBLCLKS) && lastPress.valid &&
                         lastPress.window == target && lastPress.button == e.button &&
                         e.time - lastPress.time <= metrics::kDoubleClickTime &&
                         std::abs(e.x - lastPress.x) <= metrics::kDoubleClickDistance &&
                         std::abs(e.y - lastPress.y) <= metrics::kDoubleClickDistance;
        if (dbl) {
            msg += 2;  // WM_xBUTTONDBLCLK
            lastPress.valid = false;
        } else {
            lastPress = LastPress{target, e.button, e.time, e.x, e.y, hit == HTCLIENT};
        }
    }
    if (hit != HTCLIENT) {
        const auto nonClient = static_cast<UINT>(msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE);
        message = MSG{target, nonClient, static_cast<WPARAM>(hit), MAKELPARAM(e.x, e.y), e.time, pt};
        return true;
    }
    message = MSG{target, msg, KeyState(e), ClientPoint(target, e.x, e.y), e.time, pt};
    return true;
}

// A key's message, for the focus window; `to` names the window instead (a key's character goes where its
// key went).
bool KeyMessage(const InputEvent& e, MSG& message, HWND to = 0) {
    modifiers = e.modifiers;
    HWND target = to ? to : GetFocus();
    bool sys = (e.modifiers & display::kAlt) != 0;
    if (!target) {
        // With no focus window the active window hears the keys, as system keys.
        target = GetActiveWindow();
        sys = true;
    }
    if (!target || !FindLive(target)) return false;
    UINT msg = 0;
    WPARAM wParam = e.vk;
    LPARAM lParam = 0;
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            msg = sys ? WM_SYSKEYDOWN : WM_KEYDOWN;
            lParam = KeyData(e, false);
            break;
        case InputEvent::Kind::KeyUp:
            msg = sys ? WM_SYSKEYUP : WM_KEYUP;
            lParam = KeyData(e, true);
            break;
        default:
            msg = (e.modifiers & display::kAlt) ? WM_SYSCHAR : WM_CHAR;
            wParam = e.ch;
            lParam = KeyData(e, false);
            break;
    }
    POINT pt;
    GetCursorPos(&pt);
    message = MSG{target, msg, wParam, lParam, e.time, pt};
    return true;
}

}  // namespace

void HandleInputEvent(const display::InputEvent& event) { pending.push_back(event); }

void CursorWindowChanged() {
    // As on the platform, a window that appears or goes away under the cursor gets a mouse move, and with it
    // WM_SETCURSOR, so that the right cursor shows at once. One such move waiting is enough. Where the display
    // does not know yet where the cursor is, the move that first tells it comes in its place: one from a
    // position the display does not know would be followed by a jump that no one made.
    if (!HasDisplay() || !TheDisplay().CursorKnown()) return;
    for (const InputEvent& e : pending)
        if (e.kind == InputEvent::Kind::MouseMove && e.modifiers == kSyntheticMove) return;
    InputEvent move;
    move.kind = InputEvent::Kind::MouseMove;
    move.modifiers = kSyntheticMove;
    TheDisplay().CursorPos(move.x, move.y);
    move.time = TheDisplay().Now();
    pending.push_back(move);
}

bool ShiftHeld() { return (modifiers & display::kShift) != 0; }
bool CtrlHeld() { return (modifiers & display::kCtrl) != 0; }

namespace {

// Turns the next display event into its message, or carries it out. True when it made a message.
bool Convert(const InputEvent& event, MSG& message) {
    InputEvent e = event;
    // The platform's own moves report where the cursor is when their turn comes.
    if (e.kind == InputEvent::Kind::MouseMove && e.modifiers == kSyntheticMove) TheDisplay().CursorPos(e.x, e.y);
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
        case InputEvent::Kind::Char: return KeyMessage(e, message);
        case InputEvent::Kind::MouseMove: return MouseMessage(e, message);
        case InputEvent::Kind::ButtonDown: buttonsDown |= ButtonBit(e.button); return MouseMessage(e, message);
        case InputEvent::Kind::ButtonUp: buttonsDown &= ~ButtonBit(e.button); return MouseMessage(e, message);
        case InputEvent::Kind::Deactivate: ApplicationDeactivated(); return false;
        case InputEvent::Kind::Activate: ApplicationActivated(); return false;
        case InputEvent::Kind::SysCommand:
            if (HWND active = GetActiveWindow()) SendMessage(active, WM_SYSCOMMAND, e.command, 0);
            return false;
        case InputEvent::Kind::Quit: QuitEverything(); return false;
        case InputEvent::Kind::DisplayChanged: LayoutChanged(); return false;
    }
    return false;
}

bool TakeReady(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = ready.begin(); it != ready.end(); ++it) {
        if (MessageMatches(*it, filter, first, last)) {
            message = *it;
            if (remove) ready.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace

void ForgetInputFor(HWND window) {
    if (lastPress.window == window) lastPress.valid = false;
    std::erase_if(ready, [window](const MSG& m) { return m.hwnd == window; });
}

bool TakeInputMessage(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
    if (TakeReady(message, filter, first, last, remove)) return true;
    // Input messages wait, in order, until a GetMessage whose filter takes them.
    while (!pending.empty()) {
        const InputEvent e = pending.front();
        pending.pop_front();
        MSG made;
        if (!Convert(e, made)) continue;
        ready.push_back(made);
        // The characters that a key types go to the window that its press went to, as the platform's
        // translation of the key makes them: not to a window that takes the focus while the press is handled.
        if (e.kind == InputEvent::Kind::KeyDown) {
            while (!pending.empty() && pending.front().kind == InputEvent::Kind::Char) {
                MSG typed;
                if (KeyMessage(pending.front(), typed, made.hwnd)) ready.push_back(typed);
                pending.pop_front();
            }
        }
        if (TakeReady(message, filter, first, last, remove)) return true;
    }
    return false;
}

}  // namespace w16::user
