// The default dialog procedure, the dialog class's window procedure: the dialog's own procedure sees each
// message first, and what it answers 0 to gets the dialog's default handling, then the window's.
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

// WM_NEXTDLGCTL: with lParam nonzero wParam is the control to go to, else wParam nonzero goes back.
void NextControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target;
    if (LOWORD(lParam)) {
        target = static_cast<HWND>(wParam);
        if (!IsChild(dialog, target)) return;
    } else {
        const HWND focus = GetFocus();
        target = GetNextDlgTabItem(dialog, IsChild(dialog, focus) ? focus : 0, wParam != 0);
    }
    GiveDialogFocus(dialog, target);
}

// DM_SETDEFID: the new default id, and the buttons' looks to match.
void SetDefaultId(HWND dialog, DialogState& d, WPARAM id) {
    d.defaultId = id;
    ShowDefaultButton(dialog);
}

// Closing a dialog is cancelling it: IDCANCEL, unless its cancel button is there and greyed.
void Cancel(HWND dialog) {
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return;
    SendDialogCommand(dialog, IDCANCEL, cancel);
}

}  // namespace

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL handled = FALSE;
    if (const DialogState* d = FindDialog(dialog); d && d->procedure)
        handled = d->procedure(dialog, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ForgetDialog(dialog);
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    // A message the procedure handled has no default handling and answers 0: to WM_NCACTIVATE with wParam 0
    // that keeps the activation.
    if (handled) return 0;
    DialogState* d = FindDialog(dialog);
    if (!d) return DefWindowProc(dialog, message, wParam, lParam);
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) RestoreDialogFocus(dialog);
            return 0;
        case WM_SETFOCUS: RestoreDialogFocus(dialog); return 0;
        case WM_CLOSE: Cancel(dialog); return 0;
        case DM_GETDEFID: return MAKELONG(d->defaultId, DC_HASDEFID);
        case DM_SETDEFID: SetDefaultId(dialog, *d, wParam); return TRUE;
        case WM_NEXTDLGCTL: NextControl(dialog, wParam, lParam); return 0;
        default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

}  // namespace w16::user
