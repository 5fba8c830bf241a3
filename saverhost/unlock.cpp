// The close gate and the unlock prompt: a protected saver closes only once its password has been typed. The
// prompt stands over the saver in the middle of the screen and keeps the activation until a wrong password
// brings up its notice; the notice, once dismissed, ends the prompt with no, and the saver runs on.
#include <w16/w16.h>

#include "host.h"

int16_t noticeUp;
int16_t noticeDismissed;
int16_t promptImeWasOn;

// The prompt's answer: the saver may close, or it runs on.
#define UNLOCKED 1
#define STILL_LOCKED 0

int16_t VerifyUnlock(HWND window)
{
    HINSTANCE instance;
    FARPROC dialogProc;
    int16_t result;

    instance = (HINSTANCE)GetWindowWord(window, GWW_HINSTANCE);

    // Read at every call, so that protection switched on or off in the configuration dialog holds from the
    // next input on.
    if (GetPrivateProfileInt(hostTexts.saverSection, hostTexts.protectKey, 0, hostTexts.profileFile) == 0)
        return UNLOCKED;

    dialogProc = MakeProcInstance(PROCEDURE(DLGGETPASSWORD), instance);
    if (!dialogProc)
        return STILL_LOCKED;
    result = DialogBox(instance, MAKEINTRESOURCE(PROMPT_DIALOG), window, DIALOGPROCEDURE(dialogProc));
    FreeProcInstance(dialogProc);

    // Only the prompt's yes opens the saver: a prompt that could not come up (-1) leaves it locked.
    return result == UNLOCKED ? UNLOCKED : STILL_LOCKED;
}

// The prompt stands in the middle of the screen whatever the template says, so that it is where the user
// looks on a screen of any size. The halves are taken of the negative width and height, and a division
// that does not come out even is cut toward zero, which leaves the odd pixel on the right and below.
static void CentrePrompt(HWND dialog)
{
    RECT r;
    int16_t x;
    int16_t y;

    GetWindowRect(dialog, &r);
    x = (int16_t)(GetSystemMetrics(SM_CXSCREEN) / 2 + (int16_t)(r.left - r.right) / 2);
    y = (int16_t)(GetSystemMetrics(SM_CYSCREEN) / 2 + (int16_t)(r.top - r.bottom) / 2);
    MoveWindow(dialog, x, y, (int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top), FALSE);
}

static void InitPrompt(HWND dialog)
{
    SendDlgItemMessage(dialog, DIALOG_ICON, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
    SetWindowText(dialog, saverTitle);
    CentrePrompt(dialog);
    // Posted, so that the field has it before the first key, once the prompt runs.
    PostMessage(GetDlgItem(dialog, PASSWORD_FIELD), EM_LIMITTEXT, PASSWORD_LIMIT, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    // The prompt must not be closed past its buttons: Close shows greyed in its system menu.
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
}

// A password is typed as it is, without conversion: the input method is off while the field has the focus,
// and back on when it loses it, if it was on before.
static void SwitchPromptIme(WORD notification)
{
    if (notification == EN_SETFOCUS) {
        promptImeWasOn = WINNLSEnableIME(0, FALSE);
    } else if (notification == EN_KILLFOCUS) {
        if (promptImeWasOn)
            WINNLSEnableIME(0, TRUE);
    }
}

// Ends the prompt with no: the system menu goes back to the standard one, without the greyed Close.
static void EndPromptLocked(HWND dialog)
{
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, STILL_LOCKED);
}

// The typed text is compared in its stored form: encoded as every saver on this host encodes it, and then
// without regard to letter case. A wrong one is told in the notice, over the prompt, before the prompt ends.
static BOOL CheckPassword(HWND dialog)
{
    char typed[PASSWORD_BUFFER];
    char stored[PASSWORD_BUFFER];
    HINSTANCE instance;
    FARPROC noticeProc;

    GetDlgItemText(dialog, PASSWORD_FIELD, typed, sizeof typed);
    GetPrivateProfileString(hostTexts.passwordSection, hostTexts.passwordKey, "", stored, sizeof stored,
                            hostTexts.profileFile);
    EncodePassword(typed);
    if (lstrcmpi(stored, typed) == 0) {
        EndDialog(dialog, UNLOCKED);
        return TRUE;
    }

    noticeUp = 1;
    instance = (HINSTANCE)GetWindowWord(dialog, GWW_HINSTANCE);
    noticeProc = MakeProcInstance(PROCEDURE(DLGINVALIDPASSWORD), instance);
    if (noticeProc) {
        DialogBox(instance, MAKEINTRESOURCE(NOTICE_DIALOG), dialog, DIALOGPROCEDURE(noticeProc));
        FreeProcInstance(noticeProc);
    }
    noticeUp = 0;

    EndPromptLocked(dialog);
    return FALSE;
}

// While no notice is up the prompt answers its own deactivation as handled, so that it keeps the activation
// and stays in front, and swallows the commands that would close it or switch to another window. While the
// notice is up the notice takes the activation, and switching goes its ordinary way.
BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitPrompt(dialog);
        return TRUE;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        return (wParam == 0 && noticeUp == 0) ? TRUE : FALSE;

    case WM_COMMAND:
        switch (wParam) {
        case PASSWORD_FIELD:
            SwitchPromptIme(HIWORD(lParam));
            return FALSE;
        case IDOK:
            return CheckPassword(dialog);
        case IDCANCEL:
            EndPromptLocked(dialog);
            return FALSE;
        }
        return FALSE;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            return noticeUp == 0 ? TRUE : FALSE;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// The notice holds on to the activation until it has been dismissed, and ends on any command: its OK, Enter,
// Esc, or Close, which the platform turns into the cancel command. It stands where its template puts it over
// the prompt.
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        noticeDismissed = 0;
        SendDlgItemMessage(dialog, DIALOG_ICON, STM_SETICON, LoadIcon(0, IDI_HAND), 0);
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetWindowText(dialog, saverTitle);
        return TRUE;

    case WM_NCACTIVATE:
        return (wParam == 0 && noticeDismissed == 0) ? TRUE : FALSE;

    case WM_COMMAND:
        noticeDismissed = 1;
        EndDialog(dialog, 1);
        return TRUE;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
