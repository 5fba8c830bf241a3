// The close gate: whether a running saver may close on the user's input.
#include <w16/w16.h>

#include "host.h"

int16_t VerifyUnlock(HWND window)
{
    (void)window;  // the unlock prompt, run from the window's instance, comes with the dialogs

    // Read at every call, so that protection switched on or off in the configuration dialog holds from the
    // next input on.
    if (GetPrivateProfileInt(hostTexts.saverSection, hostTexts.protectKey, 0, hostTexts.profileFile) == 0)
        return 1;

    // Until the unlock prompt is there a protected saver stays up: it never opens without its password.
    return 0;
}
