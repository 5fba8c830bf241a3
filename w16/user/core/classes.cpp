// Window classes: registration and lookup by name, the program's own before the system's.
#include <memory>
#include <vector>

#include "w16/user/core/system_classes.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

std::vector<std::unique_ptr<WindowClass>> classes;

WindowClass* FindProgramClass(LPCSTR name) {
    for (auto& c : classes)
        if (lstrcmpi(c->name.c_str(), name) == 0) return c.get();
    return nullptr;
}

}  // namespace

WindowClass* FindClass(LPCSTR name) {
    if (WindowClass* c = FindProgramClass(name)) return c;
    return FindSystemClass(name);
}

}  // namespace w16::user

using namespace w16::user;

BOOL RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName || !windowClass->lpfnWndProc)
        return FALSE;
    if (FindProgramClass(windowClass->lpszClassName)) return FALSE;
    auto c = std::make_unique<WindowClass>();
    c->name = windowClass->lpszClassName;
    c->info = *windowClass;
    c->info.lpszClassName = nullptr;  // the caller's text need not outlive the call
    c->info.lpszMenuName = nullptr;
    classes.push_back(std::move(c));
    return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    if (!className) return FALSE;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (lstrcmpi((*it)->name.c_str(), className) == 0) {
            if ((*it)->windows > 0) return FALSE;  // a class stays while windows of it exist
            classes.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}
