// KUNURA's settings, from its own section of the profile.
#include <w16/w16.h>

#include "host.h"
#include "kunura.h"

// The saver's title: the caption of the password dialogs.
char saverTitle[40] = "クヌラ";

KUNURASETTINGS KunuraSettings;

const char intervalKey[] = "スピード";
const char stepKey[] = "y速度";
const char figureCountKey[] = "あたまかず";

// The profile keeps every number as the unsigned decimal text of its 16 bits and gives it back as such:
// a step of -3 is stored as 65533, and taking the 16 bits as signed makes it -3 again. The figure count
// is kept as read; the saver window and the dialog each bring it into range.
void ReadKunuraSettings()
{
    LPCSTR section = hostTexts.saverSection;
    LPCSTR file = hostTexts.profileFile;

    KunuraSettings.interval = GetPrivateProfileInt(section, intervalKey, 200, file);
    KunuraSettings.step = (int16_t)GetPrivateProfileInt(section, stepKey, 3, file);
    KunuraSettings.figureCount = GetPrivateProfileInt(section, figureCountKey, 15, file);
    KunuraSettings.protect = (int16_t)GetPrivateProfileInt(section, hostTexts.protectKey, 0, file);
}
