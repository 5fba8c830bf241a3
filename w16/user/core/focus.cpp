// Activation, the keyboard focus, enabling and the mouse capture. The messages go out in the platform's order,
// and a window's answer to WM_NCACTIVATE is honoured: 0 to a deactivation keeps it active, except against a
// window that it owns (its modal dialog takes the activation) and when it is going away itself.
#include <algorithm>

#include "w16/kernel/cp932.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/focus.h"
#include "w16/user/core/nonclient.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

HWND active = 0;
HWND lastActive = 0;  // the window to activate again when the program gets the activation back
HWND focus = 0;
HWND capture = 0;
bool applicationActive = false;

void SendActivateApp(BOOL on) {
    const std::vector<HWND> tops = TopLevelWindows();
    for (HWND top : tops)
        if (FindLive(top)) SendMessage(top, WM_ACTIVATEAPP, on, 0);
}

// The top-level window that activation moves to when `leaving` goes: its owner if that can take it, else
// the frontmost other visible, enabled top-level window.
HWND Successor(HWND leaving) {
    Window* w = Find(leaving);
    if (w && w->owner) {
        Window* o = FindLive(w->owner);
        if (o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) return w->owner;
    }
    for (HWND top : TopLevelWindows()) {
        if (top == leaving) continue;
        Window* t = FindLive(top);
        if (t && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) return top;
    }
    return 0;
}

// The caption shows the state that WM_NCACTIVATE has just announced.
void ShowCaption(HWND window, bool active) {
    Window* w = FindLive(window);
    if (!w) return;
    w->captionActive = active;
    PaintNonClient(*w);
}

// Whether `owner` owns `window`, directly or through the windows between them.
bool Owns(HWND owner, HWND window) {
    for (const Window* w = Find(window); w && w->owner; w = Find(w->owner))
        if (w->owner == owner) return true;
    return false;
}

// Moves the activation to the top-level window of `handle`; the window that has it may keep it only when
// `mayRefuse`.
void Activate(HWND handle, WORD how, bool mayRefuse) {
    Window* w = FindLive(handle);
    if (!w) return;
    handle = TopLevelOf(handle);
    if (handle == active) return;
    const HWND previous = active;
    if (!applicationActive) {
        applicationActive = true;
        SendActivateApp(TRUE);
    }
    if (previous && FindLive(previous)) {
        const bool kept = !SendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        if (kept && mayRefuse && !Owns(previous, handle)) return;
        ShowCaption(previous, false);
        SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(handle, 0));
    }
    if (!FindLive(handle)) return;
    active = handle;
    lastActive = handle;
    // The active window comes to the front: a window clicked, or shown, is the one in front.
    BringToFront(handle);
    ShowTitle(handle);
    SendMessage(handle, WM_NCACTIVATE, TRUE, 0);
    ShowCaption(handle, true);
    SendMessage(handle, WM_ACTIVATE, how, MAKELPARAM(previous, 0));
}

}  // namespace

void ShowTitle(HWND window) {
    // The program's title is its main window's caption, the window at the head of the active one's owners: a
    // dialog or a message box that a window of the program runs does not retitle the program.
    Window* w = FindLive(window);
    while (w && w->owner && FindLive(w->owner)) w = FindLive(w->owner);
    if (w && HasDisplay()) TheDisplay().SetTitle(cp932::ToUtf8(w->text));
}

void ActivateWindow(HWND handle, WORD how) { Activate(handle, how, true); }

void ActivateSomeOtherWindow(HWND leaving) {
    if (active != leaving) return;
    const HWND next = Successor(leaving);
    if (next) {
        Activate(next, WA_ACTIVE, false);  // a window that goes cannot keep the activation
        if (active == leaving) active = 0;
    } else {
        // No window of the program can take the activation: it passes to another program.
        if (FindLive(leaving)) SendMessage(leaving, WM_ACTIVATE, WA_INACTIVE, 0);
        active = 0;
        applicationActive = false;
    }
    if (focus && TopLevelOf(focus) == leaving) SetFocus(active);
}

void ApplicationDeactivated() {
    if (!applicationActive) return;
    // Another program takes the activation: the program hears of it, and the active window may refuse.
    SendActivateApp(FALSE);
    if (active && FindLive(active)) {
        if (!SendMessage(active, WM_NCACTIVATE, FALSE, 0)) {
            SendActivateApp(TRUE);  // refused: the program keeps the activation
            return;
        }
        ShowCaption(active, false);
        SendMessage(active, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    applicationActive = false;
    lastActive = active;
    active = 0;
    if (focus) {
        const HWND old = focus;
        focus = 0;
        if (FindLive(old)) SendMessage(old, WM_KILLFOCUS, 0, 0);
    }
}

void ApplicationActivated() {
    if (applicationActive) return;
    HWND next = FindLive(lastActive) ? lastActive : Successor(0);
    if (!next) {
        applicationActive = true;
        SendActivateApp(TRUE);
        return;
    }
    ActivateWindow(next, WA_ACTIVE);
}

void ForgetFocusFor(HWND window) {
    if (focus == window) focus = 0;
    if (capture == window) capture = 0;
    if (lastActive == window) lastActive = 0;
    if (active == window) active = 0;
}

}  // namespace w16::user

using namespace w16::user;

HWND GetActiveWindow() { return active; }

HWND SetActiveWindow(HWND window) {
    const HWND previous = active;
    if (FindLive(window)) ActivateWindow(window, WA_ACTIVE);
    return previous;
}

HWND GetFocus() { return focus; }

HWND SetFocus(HWND window) {
    const HWND previous = focus;
    if (window && !FindLive(window)) return previous;
    if (window == focus) return previous;
    if (window) {
        // Focus goes only into the active window; a window of another top-level window activates it first.
        const HWND top = TopLevelOf(window);
        if (top != active) {
            ActivateWindow(top, WA_ACTIVE);
            // The activation may have put the focus there already (a dialog gives it back to its control).
            if (active != top || focus == window) return previous;
        }
    }
    focus = window;
    if (previous && FindLive(previous)) SendMessage(previous, WM_KILLFOCUS, window, 0);
    if (window && focus == window && FindLive(window)) SendMessage(window, WM_SETFOCUS, previous, 0);
    if (window && focus == window) DialogFocusMoved(window);
    return previous;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window* w = FindLive(window);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        SendMessage(window, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        w->style |= WS_DISABLED;
        if (focus == window || IsChild(window, focus)) FocusOffDisabledWindow(window);
        if (capture == window) capture = 0;
        SendMessage(window, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

HWND SetCapture(HWND window) {
    const HWND previous = capture;
    if (FindLive(window)) capture = window;
    return previous;
}

void ReleaseCapture() { capture = 0; }

HWND GetCapture() { return capture; }
