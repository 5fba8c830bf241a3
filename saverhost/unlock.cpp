// The close gate: whether a running saver may close on the user's input.
#include <w16/w16.h>

#include "host.h"

int16_t VerifyUnlock(HWND window)
{
    HINSTANCE instance = (HINSTANCE)GetWindowWord(window, GWW_HINSTANCE);

    // Read at every call, so that protection switched on or off in the configuration dialog holds from the
    // next input on.
    if (GetPrivateProfileInt(hostTexts.saverSection, hostTexts.protectKey, 0, hostTexts.profileFile) == 0)
        return 1;

    // The unlock prompt, run from the saver's instance, comes with the dialogs. Until it is there a protected
    // saver stays up: it never opens without its password.
    (void)instance;
    return 0;
}
