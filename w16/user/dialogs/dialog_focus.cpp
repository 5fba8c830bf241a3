// The focus inside dialogs: the tab order and the groups, the focus the dialog manager gives and gives back,
// the default push button's look that follows it, and where the focus goes from a control being disabled.
#include <vector>

#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

bool Takes(const Window& w) { return (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED); }

bool IsPushButton(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

const std::vector<HWND>* ControlsOf(HWND dialog) {
    const Window* d = FindLive(dialog);
    return d ? &d->children : nullptr;
}

// The control's place in the dialog's controls, or -1.
int IndexOf(const std::vector<HWND>& controls, HWND control) {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == control) return static_cast<int>(i);
    return -1;
}

// Steps from `from` (or, when it is -1, from before the first or after the last control) through the
// controls [first, end), wrapping, to the next one that `wanted` accepts; back when `previous`. The control
// itself answers last, when nothing else does; -1 when nothing does.
template <typename Wanted>
int Step(const std::vector<HWND>& controls, int first, int end, int from, bool previous, Wanted wanted) {
    const int n = end - first;
    if (n <= 0) return -1;
    const int start = from >= 0 ? from - first : (previous ? 0 : n - 1);
    for (int k = 1; k <= n; ++k) {
        const int i = first + ((previous ? start - k : start + k) % n + n) % n;
        const Window* w = Find(controls[i]);
        if (w && wanted(*w)) return i;
    }
    return -1;
}

}  // namespace

UINT DialogCode(HWND control) { return control ? static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0; }

void SendDialogCommand(HWND dialog, WORD id, HWND control) {
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, BN_CLICKED));
}

void GiveDialogFocus(HWND dialog, HWND control) {
    if (!control || !IsChild(dialog, control)) return;
    SetFocus(control);
    if (GetFocus() == control && (DialogCode(control) & DLGC_HASSETSEL))
        SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

void RestoreDialogFocus(HWND dialog) {
    const DialogState* d = FindDialog(dialog);
    if (!d) return;
    HWND target = d->focusSaved;
    const Window* saved = IsChild(dialog, target) ? FindLive(target) : nullptr;
    if (!saved || !Takes(*saved)) target = GetNextDlgTabItem(dialog, 0, FALSE);
    if (target) SetFocus(target);
}

void ShowDefaultButton(HWND dialog) {
    const DialogState* d = FindDialog(dialog);
    const std::vector<HWND>* controls = ControlsOf(dialog);
    if (!d || !controls) return;
    const HWND focus = GetFocus();
    HWND shown = IsChild(dialog, focus) && IsPushButton(DialogCode(focus)) ? focus : GetDlgItem(dialog, d->defaultId);
    const std::vector<HWND> all = *controls;  // BM_SETSTYLE may do anything
    for (HWND control : all)
        if (control != shown && (DialogCode(control) & DLGC_DEFPUSHBUTTON))
            SendMessage(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (shown && (DialogCode(shown) & DLGC_UNDEFPUSHBUTTON)) SendMessage(shown, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void DialogFocusMoved(HWND window) {
    const HWND dialog = DialogOf(window);
    DialogState* d = FindDialog(dialog);
    if (!d) return;
    d->focusSaved = window;
    ShowDefaultButton(dialog);
}

void FocusOffDisabledWindow(HWND window) {
    const HWND dialog = DialogOf(window);
    if (!dialog) {
        SetFocus(0);
        return;
    }
    // GetNextDlgTabItem skips the control, which is disabled by now; with no other tab stop the dialog
    // itself keeps the focus.
    const HWND next = GetNextDlgTabItem(dialog, window, FALSE);
    SetFocus(next && next != window ? next : dialog);
}

}  // namespace w16::user

using namespace w16::user;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND>* controls = ControlsOf(dialog);
    if (!controls) return 0;
    const int i = Step(*controls, 0, static_cast<int>(controls->size()), IndexOf(*controls, control), previous != 0,
                       [](const Window& w) { return (w.style & WS_TABSTOP) && Takes(w); });
    return i < 0 ? 0 : (*controls)[i];
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND>* controls = ControlsOf(dialog);
    if (!controls) return 0;
    const int at = IndexOf(*controls, control);
    if (at < 0) return 0;
    // The group runs from a control with WS_GROUP (or the first) to the one before the next with WS_GROUP.
    int first = at;
    while (first > 0 && !(Find((*controls)[first])->style & WS_GROUP)) --first;
    int end = at + 1;
    while (end < static_cast<int>(controls->size()) && !(Find((*controls)[end])->style & WS_GROUP)) ++end;
    const int i = Step(*controls, first, end, at, previous != 0, Takes);
    return i < 0 ? 0 : (*controls)[i];
}
