// Modal dialogs from the program's dialog templates.
#include <cstdio>
#include <string>

#include <w16/w16.h>

#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"

namespace {

std::string TemplateName(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return std::to_string(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
    return name ? name : "";
}

}  // namespace

int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND, DLGPROC procedure) {
    // A dialog needs its template among the program's resources and a procedure; without either it cannot
    // come up, and the platform answers -1.
    if (instance != w16::kProgramInstance || !procedure) return -1;
    if (!w16::resources::Find(w16::resources::kTypeDialog, templateName)) {
        std::fprintf(stderr, "w16: dialog %s: the program has no such dialog resource\n",
                     TemplateName(templateName).c_str());
        return -1;
    }
    // The dialog manager that runs a template is not part of this platform yet: the dialog cannot come up.
    std::fprintf(stderr, "w16: dialog %s: this platform cannot show dialogs yet\n", TemplateName(templateName).c_str());
    return -1;
}

BOOL EndDialog(HWND, int16_t) {
    // No modal dialog runs that could end.
    return FALSE;
}
