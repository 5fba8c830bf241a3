// Modal dialogs from the program's dialog templates.
#include "w16/kernel/resources.h"
#include "w16/kernel/instance.h"

#include <w16/w16.h>

int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND, DLGPROC procedure) {
    // A dialog needs its template among the program's resources and a procedure; without either it cannot
    // come up, and the platform answers -1.
    if (instance != w16::kProgramInstance || !procedure) return -1;
    const w16::resources::Entry* dialogTemplate = w16::resources::Find(5 /* RT_DIALOG */, templateName);
    if (!dialogTemplate) return -1;
    // The dialog manager that runs a template is not part of this platform yet: the dialog cannot come up.
    return -1;
}

BOOL EndDialog(HWND, int16_t) {
    // No modal dialog runs that could end.
    return FALSE;
}
