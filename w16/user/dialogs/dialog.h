// The dialog manager's inside: the record each dialog window keeps, its creation from a decoded template, the
// modal run, its keyboard, and the dialog's part in focus changes. Internal to w16/user.
//
// A dialog is a top-level window of the dialog class whose controls are its children, in template order,
// which is the tab order. The controls tell the dialog manager what they are and what they take of the
// keyboard only through WM_GETDLGCODE; a push button is made the default and back with BM_SETSTYLE.
#pragma once

#include <string>

#include <w16/w16.h>

#include "w16/formats/dialog_format.h"

namespace w16::user {

// The dialog class, a system class whose window procedure is the default dialog procedure.
inline constexpr char kDialogClass[] = "#32770";

struct DialogState {
    DLGPROC procedure = nullptr;
    WORD defaultId = IDOK;  // DM_GETDEFID's answer
    HWND focusSaved = 0;    // the control that had the focus last, given it back when the dialog is activated
    int16_t result = 0;
    bool ended = false;  // EndDialog was called
};

// The record of a live dialog, or null when `window` is none. A dialog's record is made with its frame and
// goes with its WM_NCDESTROY.
DialogState* FindDialog(HWND window);
DialogState& AddDialog(HWND window);
void ForgetDialog(HWND window);
// The dialog of which `control` is a control, or 0.
HWND DialogOf(HWND control);

// Makes the dialog of `dialogTemplate`: the frame, hidden, placed in dialog units from the owner's client
// area (or the screen) and kept on the screen, then the controls in template order, each told the font
// (WM_SETFONT), then WM_INITDIALOG and, when the procedure answers nonzero, the focus on the first tab
// stop. 0, with the reason in `error`, when a part of it cannot be made.
HWND CreateDialogWindow(const dialog::DialogTemplate& dialogTemplate, HINSTANCE instance, HWND owner, DLGPROC procedure,
                        std::string& error);

// Runs a dialog that CreateDialogWindow made: the owner disabled, the dialog shown, the modal loop with the
// message-filter code until EndDialog or the dialog's end; then the owner enabled and activated again and the
// dialog destroyed. Answers the result given to EndDialog, 0 when the dialog went without one.
int16_t RunModalDialog(HWND dialog, int16_t filterCode);

// The default dialog procedure: the class procedure of every dialog, which asks the dialog's own procedure
// first and does the rest when that answers 0.
LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the control answers to WM_GETDLGCODE.
UINT DialogCode(HWND control);

// The focus given to a control by the dialog manager (the first focus, Tab, the arrows, a shortcut,
// WM_NEXTDLGCTL): an edit control has its whole text selected, so that typing replaces it.
void GiveDialogFocus(HWND dialog, HWND control);
// The focus back on the control that had it last, or the first tab stop.
void RestoreDialogFocus(HWND dialog);
// The default push button's look follows the focus: a focused push button shows as the default, and with
// the focus elsewhere the button of the default id does.
void ShowDefaultButton(HWND dialog);
// WM_COMMAND from control `id` (`control` its window, or 0) to the dialog, as a click.
void SendDialogCommand(HWND dialog, WORD id, HWND control);

// The window system tells the dialog manager where the focus went, and that the focused window is being
// disabled (the focus moves to the next tab stop of its dialog, or to none outside dialogs).
void DialogFocusMoved(HWND window);
void FocusOffDisabledWindow(HWND window);

// The dialog keyboard: Tab and Shift+Tab, the arrows in a group, Enter, Esc and the shortcuts, for a message
// bound for the dialog or one of its controls. True when it has handled the message, which then goes no
// further.
bool DialogKey(HWND dialog, const MSG& message);

}  // namespace w16::user
