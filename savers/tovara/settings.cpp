// TOVARA's settings, from its own section of the profile.
#include <w16/w16.h>

#include "host.h"
#include "tovara.h"

// The saver's title: the caption of the password dialogs, and the message when the user has chosen none.
char saverTitle[40] = "祓いたまえ清めたまえ";

TOVARASETTINGS TovaraSettings;

const char intervalKey[] = "スピード";
const char stepKey[] = "x速度";
const char messageOnKey[] = "伝言機能";
const char messageTextKey[] = "伝言文";

// The profile keeps every number as the unsigned decimal text of its 16 bits and gives it back as such:
// a step of -3 is stored as 65533, and taking the 16 bits as signed makes it -3 again.
void ReadTovaraSettings()
{
    LPCSTR section = hostTexts.saverSection;
    LPCSTR file = hostTexts.profileFile;

    TovaraSettings.interval = GetPrivateProfileInt(section, intervalKey, 200, file);
    TovaraSettings.step = (int16_t)GetPrivateProfileInt(section, stepKey, 3, file);
    TovaraSettings.protect = (int16_t)GetPrivateProfileInt(section, hostTexts.protectKey, 0, file);
    TovaraSettings.messageOn = (int16_t)GetPrivateProfileInt(section, messageOnKey, 0, file);
    // The title stands in only for a missing key: a key left empty means an empty message.
    GetPrivateProfileString(section, messageTextKey, saverTitle, TovaraSettings.messageText,
                            sizeof(TovaraSettings.messageText), file);
}
