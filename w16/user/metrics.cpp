// System metrics, the default colour scheme, and module lookup, which here serves the pen services: absent on
// this platform unless the display offers them (the headless display can, for tests).
#include <iterator>

#include "w16/kernel/instance.h"
#include "w16/user/platform.h"
#include "w16/user/window_view.h"

namespace w16::user {

namespace {

// The pen services' module handle, when the display offers them.
constexpr HMODULE kPenModule = 0x0500;

void RegisterPenApp(WORD flags, BOOL reg) {
    if (HasDisplay()) TheDisplay().RecordPenCall(flags, reg != 0);
}

// The platform's default colour scheme, indexed by COLOR_*.
constexpr COLORREF kSchemeColours[] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND, the desktop
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

}  // namespace

}  // namespace w16::user

using namespace w16::user;

int16_t GetSystemMetrics(int16_t index) {
    const Rect screen = ScreenBounds();
    switch (index) {
        case SM_CXSCREEN: return static_cast<int16_t>(screen.right);
        case SM_CYSCREEN: return static_cast<int16_t>(screen.bottom);
        case SM_CXBORDER:
        case SM_CYBORDER: return 1;
        case SM_CYCAPTION: return 20;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return 4;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR: return 32;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return 4;
        case SM_PENWINDOWS: return (HasDisplay() && TheDisplay().HasPenServices()) ? kPenModule : 0;
        default: return 0;
    }
}

DWORD GetSysColor(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(std::size(kSchemeColours))) return 0;
    return kSchemeColours[index];
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    if (module == kPenModule && GetSystemMetrics(SM_PENWINDOWS) == kPenModule &&
        lstrcmpi(name, "RegisterPenApp") == 0)
        return reinterpret_cast<FARPROC>(&RegisterPenApp);
    return nullptr;
}
