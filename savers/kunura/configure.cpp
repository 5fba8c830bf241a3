// KUNURA's configuration dialog.
#include <w16/w16.h>

#include "host.h"

// KUNURA's dialog uses only the platform's own control classes.
int16_t RegisterConfigClasses(HINSTANCE)
{
    return 1;
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND, UINT, WPARAM, LPARAM)
{
    // The dialog's controls and their work come with the platform's dialog manager.
    return FALSE;
}
