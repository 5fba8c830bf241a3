#include "w16/user/system_classes.h"

#include <array>

namespace w16::user {

namespace {

// The controls paint their whole client area themselves, background included, so the classes have no
// background brush to erase with.
WindowClass SystemClass(const char* name, WNDPROC procedure, LPCSTR cursor) {
    WindowClass c;
    c.name = name;
    c.info.style = CS_GLOBALCLASS;
    c.info.lpfnWndProc = procedure;
    c.info.hCursor = LoadCursor(0, cursor);
    return c;
}

}  // namespace

WindowClass* FindSystemClass(LPCSTR name) {
    static std::array<WindowClass, 3> classes = {
        SystemClass("static", StaticProc, IDC_ARROW),
        SystemClass("button", ButtonProc, IDC_ARROW),
        SystemClass("edit", EditProc, IDC_IBEAM),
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
