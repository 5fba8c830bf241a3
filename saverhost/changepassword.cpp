// The change-password dialog, opened from a configuration dialog's SET_PASSWORD_BUTTON: it sets the first
// password, or replaces the stored one once the old one has been typed, and stores the new one itself, so that
// the configuration dialog's OK or Cancel has no say in it. Help and F1 open the password topic of the help
// file.
#include <w16/w16.h>

#include "host.h"

char storedPassword[PASSWORD_BUFFER];
int16_t changeImeWasOn;
int16_t helpStarted;

// The dialog's controls, taken as it opens.
static HWND oldPasswordField;
static HWND newPasswordField;
static HWND againPasswordField;
static HWND oldPasswordLabel;
static HWND newPasswordLabel;
static HWND againPasswordLabel;
static HWND changeOkButton;

#define PASSWORD_HELP_CONTEXT 9000

// Said when the profile would not take the new password: the old one is still the one in force.
static const char passwordNotStoredText[] =
    "パスワードを保存できませんでした。\n\ncontrol.ini に書き込めるかどうか確かめて、やり直してください。";

static int16_t FieldHoldsText(HWND dialog, int16_t id)
{
    char text[PASSWORD_BUFFER];

    GetDlgItemText(dialog, id, text, sizeof text);
    return text[0] != '\0';
}

// The new password's fields and labels are usable only while the old field holds something: a password is
// changed by the one who knows the old one.
static void EnableNewPasswordFields(BOOL enable)
{
    EnableWindow(newPasswordField, enable);
    EnableWindow(newPasswordLabel, enable);
    EnableWindow(againPasswordField, enable);
    EnableWindow(againPasswordLabel, enable);
}

// The password fields keep the input method off while they have the focus, so that what is typed goes in
// as keys; it comes back on when the focus leaves them if it was on before.
static void SwitchImeForField(WORD notification)
{
    if (notification == EN_SETFOCUS)
        changeImeWasOn = WINNLSEnableIME(0, FALSE);
    else if (notification == EN_KILLFOCUS && changeImeWasOn)
        WINNLSEnableIME(0, TRUE);
}

// A first password must hold a character before it can be confirmed; until then Enter cancels.
static void NewFieldRule(HWND dialog)
{
    int16_t holdsText = FieldHoldsText(dialog, NEW_FIELD);

    if (storedPassword[0]) {
        EnableWindow(changeOkButton, TRUE);
        return;
    }
    SendMessage(dialog, DM_SETDEFID, holdsText ? IDOK : IDCANCEL, 0);
    EnableWindow(changeOkButton, holdsText);
}

static void InitChangePassword(HWND dialog)
{
    oldPasswordField = GetDlgItem(dialog, OLD_FIELD);
    newPasswordField = GetDlgItem(dialog, NEW_FIELD);
    againPasswordField = GetDlgItem(dialog, AGAIN_FIELD);
    changeOkButton = GetDlgItem(dialog, IDOK);
    oldPasswordLabel = GetDlgItem(dialog, OLD_LABEL);
    newPasswordLabel = GetDlgItem(dialog, NEW_LABEL);
    againPasswordLabel = GetDlgItem(dialog, AGAIN_LABEL);

    PostMessage(oldPasswordField, EM_LIMITTEXT, PASSWORD_LIMIT, 0);
    PostMessage(newPasswordField, EM_LIMITTEXT, PASSWORD_LIMIT, 0);
    PostMessage(againPasswordField, EM_LIMITTEXT, PASSWORD_LIMIT, 0);

    GetPrivateProfileString(hostTexts.passwordSection, hostTexts.passwordKey, "", storedPassword, sizeof storedPassword,
                            hostTexts.profileFile);

    if (storedPassword[0]) {
        EnableNewPasswordFields(FALSE);
        SetFocus(oldPasswordField);
    } else {
        EnableWindow(oldPasswordField, FALSE);
        EnableWindow(oldPasswordLabel, FALSE);
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(changeOkButton, FALSE);
        SetFocus(newPasswordField);
    }
}

static void QuitHelp(HWND dialog)
{
    if (helpStarted)
        WinHelp(dialog, hostTexts.helpFile, HELP_QUIT, 0);
}

// Checks the old password and the repetition, and stores the new password. Nonzero when it was stored and
// the dialog ends.
static BOOL ChangePasswordOk(HWND dialog)
{
    char oldPassword[PASSWORD_BUFFER];
    char newPassword[PASSWORD_BUFFER];
    char againPassword[PASSWORD_BUFFER];

    GetDlgItemText(dialog, OLD_FIELD, oldPassword, sizeof oldPassword);
    EncodePassword(oldPassword);
    GetDlgItemText(dialog, NEW_FIELD, newPassword, sizeof newPassword);
    GetDlgItemText(dialog, AGAIN_FIELD, againPassword, sizeof againPassword);

    // The old password is typed again from the start; emptying its field greys the new ones once more.
    if (storedPassword[0] && lstrcmpi(oldPassword, storedPassword) != 0) {
        MessageBox(dialog, hostTexts.wrongOldText, hostTexts.changeCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(dialog, NEW_FIELD, "");
        SetDlgItemText(dialog, AGAIN_FIELD, "");
        SetDlgItemText(dialog, OLD_FIELD, "");
        SetFocus(oldPasswordField);
        return FALSE;
    }

    if (lstrcmpi(newPassword, againPassword) != 0) {
        MessageBox(dialog, hostTexts.mismatchText, hostTexts.changeCaption, MB_OK | MB_ICONHAND);
        SetDlgItemText(dialog, NEW_FIELD, "");
        SetDlgItemText(dialog, AGAIN_FIELD, "");
        SetFocus(newPasswordField);
        return FALSE;
    }

    // An empty new password is stored as the empty value, which means that no password is set.
    EncodePassword(newPassword);
    if (!WritePrivateProfileString(hostTexts.passwordSection, hostTexts.passwordKey, newPassword,
                                   hostTexts.profileFile)) {
        ReportNotStored(dialog, passwordNotStoredText);
        return FALSE;
    }
    EndDialog(dialog, 1);
    QuitHelp(dialog);
    return TRUE;
}

static void RequestPasswordHelp(HWND dialog)
{
    helpStarted = WinHelp(dialog, hostTexts.helpFile, HELP_CONTEXT, PASSWORD_HELP_CONTEXT);
    if (!helpStarted)
        MessageBox(dialog, hostTexts.noHelpMemoryText, saverTitle, MB_OK);
}

// The change-password dialog is modal over the configuration dialog and stores what it sets itself, so its
// result is of no use here.
void ChangePasswordFrom(HWND configureDialog, HWND focusAfter)
{
    FARPROC dialogProc;

    dialogProc = MakeProcInstance(PROCEDURE(DLGCHANGEPASSWORD), hostInstance);
    if (!dialogProc)
        return;
    DialogBox(hostInstance, MAKEINTRESOURCE(CHANGE_PASSWORD_DIALOG), configureDialog, DIALOGPROCEDURE(dialogProc));
    FreeProcInstance(dialogProc);
    SendMessage(configureDialog, WM_NEXTDLGCTL, focusAfter, 1);
}

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // F1 reaches the dialog as the registered help message, which has no fixed number.
    if (helpMessage && message == helpMessage) {
        RequestPasswordHelp(dialog);
        return FALSE;
    }

    switch (message) {
    case WM_INITDIALOG:
        InitChangePassword(dialog);
        return FALSE;  // the focus has been placed

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            return ChangePasswordOk(dialog);
        case IDCANCEL:
            EndDialog(dialog, 0);
            QuitHelp(dialog);
            return FALSE;
        case HELP_BUTTON:
            RequestPasswordHelp(dialog);
            return FALSE;
        case OLD_FIELD:
            SwitchImeForField(HIWORD(lParam));
            EnableNewPasswordFields(FieldHoldsText(dialog, OLD_FIELD));
            return FALSE;
        case NEW_FIELD:
            SwitchImeForField(HIWORD(lParam));
            NewFieldRule(dialog);
            return FALSE;
        case AGAIN_FIELD:
            SwitchImeForField(HIWORD(lParam));
            return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}
