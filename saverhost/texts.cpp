// The host's texts, the storing of integer settings, and the notice that a setting was not stored. The names
// under which the settings are kept and the texts of the password messages come from the program's string
// table, so that each program carries them in its own resources.
#include <w16/w16.h>

#include "host.h"

HostTexts hostTexts;

void LoadHostStrings()
{
    LoadString(hostInstance, PROTECT_KEY_STRING, hostTexts.protectKey, sizeof hostTexts.protectKey);
    LoadString(hostInstance, PROFILE_FILE_STRING, hostTexts.profileFile, sizeof hostTexts.profileFile);
    LoadString(hostInstance, PASSWORD_SECTION_STRING, hostTexts.passwordSection, sizeof hostTexts.passwordSection);
    LoadString(hostInstance, PASSWORD_KEY_STRING, hostTexts.passwordKey, sizeof hostTexts.passwordKey);
    LoadString(hostInstance, MISMATCH_STRING, hostTexts.mismatchText, sizeof hostTexts.mismatchText);
    LoadString(hostInstance, CHANGE_CAPTION_STRING, hostTexts.changeCaption, sizeof hostTexts.changeCaption);
    LoadString(hostInstance, WRONG_OLD_STRING, hostTexts.wrongOldText, sizeof hostTexts.wrongOldText);
    LoadString(hostInstance, NO_HELP_MEMORY_STRING, hostTexts.noHelpMemoryText, sizeof hostTexts.noHelpMemoryText);
    LoadString(hostInstance, HELP_FILE_STRING, hostTexts.helpFile, sizeof hostTexts.helpFile);
}

// Settings are kept as the unsigned text of their 16 bits, so a signed -3 is stored as 65533 and reads back
// as -3 into a 16-bit field. A write that fails leaves the program with the values it holds, and the caller
// hears of it.
BOOL WriteSettingNumber(LPCSTR section, LPCSTR key, WORD value)
{
    char text[40];

    wsprintf(text, "%u", value);
    return WritePrivateProfileString(section, key, text, hostTexts.profileFile);
}

// Said by a configuration dialog whose OK did not reach the profile.
const char settingsNotStoredText[] =
    "設定を保存できませんでした。\n\ncontrol.ini に書き込めるかどうか確かめて、やり直してください。";

void ReportNotStored(HWND dialog, LPCSTR text)
{
    char caption[40];

    GetWindowText(dialog, caption, sizeof caption);
    MessageBox(dialog, text, caption, MB_OK | MB_ICONHAND);
}
