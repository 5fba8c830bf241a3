// TOVARA's configuration dialog: the settings as the profile holds them when it opens, all of them stored on
// OK, and the change-password dialog from its password button. What it stores takes effect at the saver's next
// start.
#include <w16/w16.h>

#include "host.h"
#include "tovara.h"
#include "tovaraids.h"

// The dialog's controls, taken as it opens.
static HWND setPasswordButton;
static HWND okButton;

// TOVARA's dialog uses only the platform's own control classes.
int16_t RegisterConfigClasses(HINSTANCE)
{
    return 1;
}

static void InitConfigureDialog(HWND dialog)
{
    // The change-password dialog relies on the host texts loaded here: in configure mode nothing else loads
    // them.
    LoadHostStrings();
    ReadTovaraSettings();

    SetDlgItemInt(dialog, INTERVAL_FIELD, TovaraSettings.interval, FALSE);
    SetDlgItemInt(dialog, STEP_FIELD, (UINT)TovaraSettings.step, TRUE);
    SendDlgItemMessage(dialog, MESSAGE_BOX, BM_SETCHECK, (WPARAM)TovaraSettings.messageOn, 0);
    SetDlgItemText(dialog, MESSAGE_FIELD, TovaraSettings.messageText);
    SendDlgItemMessage(dialog, PROTECT_BOX, BM_SETCHECK, (WPARAM)TovaraSettings.protect, 0);

    // A password is set only for a saver that asks for one.
    setPasswordButton = GetDlgItem(dialog, SET_PASSWORD_BUTTON);
    EnableWindow(setPasswordButton, TovaraSettings.protect);
    okButton = GetDlgItem(dialog, IDOK);
}

// Takes every setting from the controls and writes them all, in the order the profile keeps them. A text
// that is no number stores 0. The protection flag is the one read until a click on its box makes it what the
// box shows. Nonzero when every write reached the profile; the first that does not ends the storing, so that
// a file that cannot be written (its lock held by another program, say) is tried once, not once a setting.
static BOOL StoreSettings(HWND dialog)
{
    LPCSTR section = hostTexts.saverSection;

    TovaraSettings.interval = GetDlgItemInt(dialog, INTERVAL_FIELD, NULL, FALSE);
    TovaraSettings.step = (int16_t)GetDlgItemInt(dialog, STEP_FIELD, NULL, TRUE);
    TovaraSettings.messageOn = (int16_t)IsDlgButtonChecked(dialog, MESSAGE_BOX);
    // Only whole characters are kept, so a long message never ends on half of a double-byte one.
    GetDlgItemText(dialog, MESSAGE_FIELD, TovaraSettings.messageText, sizeof TovaraSettings.messageText);

    if (!WriteSettingNumber(section, intervalKey, TovaraSettings.interval))
        return FALSE;
    if (!WriteSettingNumber(section, stepKey, (WORD)TovaraSettings.step))
        return FALSE;
    if (!WriteSettingNumber(section, messageOnKey, (WORD)TovaraSettings.messageOn))
        return FALSE;
    if (!WritePrivateProfileString(section, messageTextKey, TovaraSettings.messageText, hostTexts.profileFile))
        return FALSE;
    return WriteSettingNumber(section, hostTexts.protectKey, (WORD)TovaraSettings.protect);
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // F1 reaches the dialog as the registered help message, which has no fixed number.
    if (helpMessage && message == helpMessage) {
        MessageBox(dialog, "WinHelp()呼び出しをここに挿入してください。", saverTitle, MB_OK);
        return FALSE;
    }

    switch (message) {
    case WM_INITDIALOG:
        InitConfigureDialog(dialog);
        return TRUE;  // the focus goes to the first field

    case WM_COMMAND:
        switch (wParam) {
        case IDOK:
            if (StoreSettings(dialog))
                EndDialog(dialog, 1);
            else
                ReportNotStored(dialog, settingsNotStoredText);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case PROTECT_BOX:
            // The box has flipped its own mark, and the flag becomes what the box now shows: a flag read as
            // a value other than 0 or 1 shows marked, and one click clears it.
            TovaraSettings.protect = (int16_t)IsDlgButtonChecked(dialog, PROTECT_BOX);
            EnableWindow(setPasswordButton, TovaraSettings.protect);
            return FALSE;
        case SET_PASSWORD_BUTTON:
            ChangePasswordFrom(dialog, okButton);
            return FALSE;
        }
        return FALSE;
    }
    return FALSE;
}
