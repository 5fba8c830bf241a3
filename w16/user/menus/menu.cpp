// The system menu's items: the standard menu that every window with WS_SYSMENU shows, and the copies that
// GetSystemMenu makes for a window to change (EnableMenuItem), one a window, gone with it or on revert.
#include <map>
#include <memory>

#include "w16/kernel/cp932.h"
#include "w16/kernel/handle_table.h"
#include "w16/user/core/window.h"
#include "w16/user/menus/menu.h"

namespace w16::user {

namespace {

HandleTable<Menu> menus(handles::kMenus);
std::map<HWND, HMENU> copies;  // the window's own system menu

// "移動(M)": the text, then the letter in parentheses, underlined.
MenuItem Item(WORD command, const char* utf8, char key, const char* accelerator = "") {
    MenuItem item;
    item.command = command;
    item.text = cp932::FromUtf8(utf8) + "(" + key + ")";
    item.underline = item.text.size() - 2;
    item.key = key;
    item.accelerator = accelerator;
    return item;
}

const Menu& StandardMenu() {
    static const Menu standard{{Item(SC_MOVE, "移動", 'M'), Item(SC_CLOSE, "閉じる", 'C', "Alt+F4")}};
    return standard;
}

}  // namespace

const Menu& SystemMenuOf(HWND window) {
    const auto it = copies.find(window);
    if (it != copies.end())
        if (const Menu* copy = menus.Find(it->second)) return *copy;
    return StandardMenu();
}

void ForgetMenusFor(HWND window) {
    const auto it = copies.find(window);
    if (it == copies.end()) return;
    menus.Remove(it->second);
    copies.erase(it);
}

}  // namespace w16::user

using namespace w16::user;

HMENU GetSystemMenu(HWND window, BOOL revert) {
    const Window* w = FindLive(window);
    if (!w || !(w->style & WS_SYSMENU)) return 0;
    if (revert) {
        ForgetMenusFor(window);
        return 0;
    }
    if (const auto it = copies.find(window); it != copies.end()) return it->second;
    const HMENU copy = menus.Add(std::make_unique<Menu>(SystemMenuOf(window)));
    if (copy) copies[window] = copy;
    return copy;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = menus.Find(menu);
    if (!m) return -1;
    MenuItem* found = nullptr;
    if (flags & MF_BYPOSITION) {
        if (item < m->items.size()) found = &m->items[item];
    } else {
        for (MenuItem& i : m->items)
            if (i.command == item) found = &i;
    }
    if (!found) return -1;
    const UINT previous = found->state;
    found->state = flags & (MF_GRAYED | MF_DISABLED);
    return static_cast<BOOL>(previous);
}
