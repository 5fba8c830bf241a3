// The dialog keyboard. Tab and Shift+Tab go round the tab stops, the arrows round the group, Enter clicks the
// focused push button or else the default one, Esc cancels, and a shortcut letter (with Alt, or alone when
// the focused control takes no characters) acts on its control. A control keeps the keys it asks for in its
// answer to WM_GETDLGCODE.
#include <string>

#include "w16/kernel/cp932.h"
#include "w16/user/controls/shortcut.h"
#include "w16/user/core/input.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

// The second byte of a double-byte character comes as a WM_CHAR of its own and may look like a letter.
bool trailByteNext = false;

// The shortcut key that a typed character stands for: a letter's capital, or the digit.
uint8_t KeyOfCharacter(uint8_t typed) {
    if (typed >= 'a' && typed <= 'z') return static_cast<uint8_t>(typed - 'a' + 'A');
    return (typed >= 'A' && typed <= 'Z') || (typed >= '0' && typed <= '9') ? typed : 0;
}

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// The control that has the focus, as the dialog keyboard sees it: 0 when it is the dialog itself.
HWND FocusedControl(HWND dialog, const MSG& m) { return m.hwnd != dialog && IsChild(dialog, m.hwnd) ? m.hwnd : 0; }

void Enter(HWND dialog, HWND focus) {
    const DialogState* d = FindDialog(dialog);
    if (!d) return;
    HWND button;
    WORD id;
    if (IsPushButton(DialogCode(focus))) {
        button = focus;
        id = GetWindowWord(focus, GWW_ID);
    } else {
        id = d->defaultId;
        button = GetDlgItem(dialog, id);
    }
    if (button && !IsWindowEnabled(button)) return;  // a greyed default button takes no Enter
    SendDialogCommand(dialog, id, button);
}

void Escape(HWND dialog) {
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return;
    SendDialogCommand(dialog, IDCANCEL, cancel);
}

// The arrows go to the next control of the group that can take the focus, static texts left out.
void Arrow(HWND dialog, HWND focus, bool back) {
    if (!focus) return;
    HWND next = focus;
    do {
        next = GetNextDlgGroupItem(dialog, next, back);
    } while (next && next != focus && (DialogCode(next) & DLGC_STATIC));
    if (next && next != focus) GiveDialogFocus(dialog, next);
}

// The shortcut of a control, from its text; edit controls' texts are what was typed, and SS_NOPREFIX
// statics show their text as it is.
uint8_t ShortcutOf(HWND control, UINT code) {
    if (code & DLGC_HASSETSEL) return 0;
    if ((code & DLGC_STATIC) && (GetWindowLong(control, GWL_STYLE) & SS_NOPREFIX)) return 0;
    return ShortcutKey(TextOf(control));
}

// A push button is clicked where the focus is; a check box (or another button that is no push button) is
// focused and clicked, and flips itself; a static text's shortcut moves the focus to the next tab stop after
// it; any other control gets the focus.
void Act(HWND dialog, HWND control, UINT code) {
    if (code & DLGC_STATIC) {
        GiveDialogFocus(dialog, GetNextDlgTabItem(dialog, control, FALSE));
    } else if (IsPushButton(code)) {
        SendMessage(control, BM_CLICK, 0, 0);
    } else if (code & DLGC_BUTTON) {
        GiveDialogFocus(dialog, control);
        SendMessage(control, BM_CLICK, 0, 0);
    } else {
        GiveDialogFocus(dialog, control);
    }
}

// Looks for the shortcut among the enabled, visible controls after the focused one, round to it.
bool Shortcut(HWND dialog, HWND focus, uint8_t key) {
    const Window* d = FindLive(dialog);
    if (!d) return false;
    const std::vector<HWND> controls = d->children;
    size_t start = controls.size();
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == focus) start = i;
    for (size_t k = 1; k <= controls.size(); ++k) {
        const HWND control = controls[(start + k) % controls.size()];
        if (!IsWindowVisible(control) || !IsWindowEnabled(control)) continue;
        const UINT code = DialogCode(control);
        if (ShortcutOf(control, code) != key) continue;
        Act(dialog, control, code);
        return true;
    }
    return false;
}

bool KeyDown(HWND dialog, HWND focus, WPARAM vk) {
    const UINT code = DialogCode(focus);
    if (code & DLGC_WANTALLKEYS) return false;
    switch (vk) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            GiveDialogFocus(dialog, GetNextDlgTabItem(dialog, focus, ShiftHeld()));
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            Arrow(dialog, focus, vk == VK_LEFT || vk == VK_UP);
            return true;
        case VK_RETURN: Enter(dialog, focus); return true;
        case VK_ESCAPE:
            if (CtrlHeld()) return false;  // Ctrl+Esc is the system's
            Escape(dialog);
            return true;
        default: return false;
    }
}

bool Char(HWND dialog, HWND focus, WPARAM ch) {
    const auto byte = static_cast<uint8_t>(ch);
    if (trailByteNext) {
        trailByteNext = false;
        return false;
    }
    trailByteNext = cp932::IsLeadByte(byte);
    const UINT code = DialogCode(focus);
    // The characters of the keys that the dialog keyboard took go no further.
    if (byte == '\t') return !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS));
    if (byte == '\r' || byte == '\n' || byte == 0x1B) return !(code & DLGC_WANTALLKEYS);
    if (code & DLGC_WANTCHARS) return false;
    const uint8_t key = KeyOfCharacter(byte);
    return key != 0 && Shortcut(dialog, focus, key);
}

// Alt with a letter or a digit; the virtual key of either is its capital or digit character.
bool SysKeyDown(HWND dialog, HWND focus, WPARAM vk) {
    const bool letterOrDigit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    return letterOrDigit && Shortcut(dialog, focus, static_cast<uint8_t>(vk));
}

}  // namespace

bool DialogKey(HWND dialog, const MSG& m) {
    if (m.hwnd != dialog && !IsChild(dialog, m.hwnd)) return false;
    const HWND focus = FocusedControl(dialog, m);
    switch (m.message) {
        case WM_KEYDOWN: return KeyDown(dialog, focus, m.wParam);
        case WM_CHAR: return Char(dialog, focus, m.wParam);
        case WM_SYSKEYDOWN: return SysKeyDown(dialog, focus, m.wParam);
        default: return false;
    }
}

}  // namespace w16::user
