// Menus: the system menu of a window (the standard one, or the copy GetSystemMenu made for it to change),
// its items and their states, and the popup that shows it with the loop that runs it. Internal to w16/user.
#pragma once

#include <string>
#include <vector>

#include <w16/w16.h>

namespace w16::user {

struct MenuItem {
    WORD command = 0;
    std::string text;         // code page 932, as it shows
    size_t underline = 0;     // the byte of `text` underlined: the letter that chooses the item
    char key = 0;             // that letter, in capitals
    std::string accelerator;  // shown at the right, as "Alt+F4"
    UINT state = MF_ENABLED;  // MF_GRAYED and MF_DISABLED: shown greyed, and not chosen

    bool Grayed() const { return (state & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    std::vector<MenuItem> items;
};

// The menu popup's class, a system class, and its window procedure.
inline constexpr char kMenuClass[] = "#32768";
LRESULT MenuPopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);

// The system menu that the window shows: its own copy when it has one, else the standard menu.
const Menu& SystemMenuOf(HWND window);
void ForgetMenusFor(HWND window);

// Opens the window's system menu below its menu box and runs it: by the keyboard with the first item
// selected, by the mouse with none. The chosen item goes to the window as WM_SYSCOMMAND once the menu has
// closed. A window without WS_SYSMENU has no system menu.
void TrackSystemMenu(HWND window, bool byKeyboard);

// The popup window of the menu that is open, and its selected item (-1 for none); 0 when no menu is open.
HWND OpenMenuPopup();
int OpenMenuSelection();

}  // namespace w16::user
