#include "w16/user/core/system_classes.h"

#include <array>

#include "w16/user/dialogs/dialog.h"
#include "w16/user/menus/menu.h"

namespace w16::user {

namespace {

// The controls paint their whole client area themselves, background included, so their classes have no
// background brush to erase with; a dialog and a menu erase theirs in the window and the menu colours.
WindowClass SystemClass(const char* name, WNDPROC procedure, LPCSTR cursor, UINT style = 0, int16_t background = -1) {
    WindowClass c;
    c.name = name;
    c.info.style = CS_GLOBALCLASS | style;
    c.info.lpfnWndProc = procedure;
    c.info.hCursor = LoadCursor(0, cursor);
    if (background >= 0) c.info.hbrBackground = static_cast<HBRUSH>(background + 1);
    return c;
}

}  // namespace

WindowClass* FindSystemClass(LPCSTR name) {
    static std::array<WindowClass, 5> classes = {
        SystemClass("static", StaticProc, IDC_ARROW),
        SystemClass("button", ButtonProc, IDC_ARROW),
        SystemClass("edit", EditProc, IDC_IBEAM),
        SystemClass(kDialogClass, DialogWindowProc, IDC_ARROW, CS_DBLCLKS | CS_SAVEBITS, COLOR_WINDOW),
        SystemClass(kMenuClass, MenuPopupProc, IDC_ARROW, CS_SAVEBITS, COLOR_MENU),
    };
    if (!name) return nullptr;
    for (WindowClass& c : classes)
        if (lstrcmpi(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

void NotifyParent(HWND control, WORD code) {
    const Window* w = FindLive(control);
    if (!w || !w->parent) return;
    SendMessage(w->parent, WM_COMMAND, w->id, MAKELPARAM(control, code));
}

}  // namespace w16::user
