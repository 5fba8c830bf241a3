// Modal dialogs from the program's dialog templates.
#include <cstdio>

#include <w16/w16.h>

#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"

int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND, DLGPROC procedure) {
    // A dialog needs its template among the program's resources and a procedure; without either it cannot
    // come up, and the platform answers -1.
    if (instance != w16::kProgramInstance || !procedure) return -1;
    const w16::resources::NameText name(templateName);
    const int length = static_cast<int>(name.Text().size());
    if (!w16::resources::Find(w16::resources::kTypeDialog, templateName)) {
        std::fprintf(stderr, "w16: dialog %.*s: the program has no such dialog resource\n", length, name.Text().data());
        return -1;
    }
    // The dialog manager that runs a template is not part of this platform yet: the dialog cannot come up.
    std::fprintf(stderr, "w16: dialog %.*s: this platform cannot show dialogs yet\n", length, name.Text().data());
    return -1;
}

BOOL EndDialog(HWND, int16_t) {
    // No modal dialog runs that could end.
    return FALSE;
}
