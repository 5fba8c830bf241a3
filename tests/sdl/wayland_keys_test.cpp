// A Wayland compositor's keys (the kernel's key codes, with the keyboard's layout through xkbcommon) come out
// as the same virtual keys as SDL's do: through the SDL display's own key table.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <w16/w16.h>

#include "w16/display/extra_keys.h"
#include "w16/display/sdl/keymap.h"
#include "w16/display/wayland/evdev_keys.h"

namespace w16::display::wayland {
namespace {

// A keymap of `layout` from xkeyboard-config, as a compositor would send it; null where the data is missing.
struct Layout {
    explicit Layout(const char* layout) {
        context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        const xkb_rule_names names = {"evdev", "pc105", layout, "", ""};
        keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
        state = keymap ? xkb_state_new(keymap) : nullptr;
    }
    ~Layout() {
        if (state) xkb_state_unref(state);
        if (keymap) xkb_keymap_unref(keymap);
        if (context) xkb_context_unref(context);
    }
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
};

TEST(WaylandKeys, KernelKeysBecomeTheVirtualKeysOfSdlsKeys) {
    Layout us("us"), french("fr"), japanese("jp");
    if (!us.state || !french.state || !japanese.state) GTEST_SKIP() << "no xkeyboard-config data to make keymaps of";
    struct Case {
        xkb_state* state;
        uint32_t code;
        uint16_t vk;
    };
    const Case cases[] = {
        {us.state, KEY_A, 'A'},
        {us.state, KEY_Q, 'Q'},
        {french.state, KEY_Q, 'A'},  // letters follow the layout: the key that types "a"
        {french.state, KEY_1, '1'},  // the rest follow their place
        {us.state, KEY_0, '0'},
        {us.state, KEY_ENTER, VK_RETURN},
        {us.state, KEY_KPENTER, VK_RETURN},
        {us.state, KEY_ESC, VK_ESCAPE},
        {us.state, KEY_F1, VK_F1},
        {us.state, KEY_F12, VK_F12},
        {us.state, KEY_KP7, VK_NUMPAD0 + 7},
        {us.state, KEY_LEFTALT, VK_MENU},
        {us.state, KEY_RIGHTCTRL, VK_CONTROL},
        {us.state, KEY_PAGEDOWN, VK_NEXT},
        {us.state, KEY_SEMICOLON, kKeySemicolon},
        {japanese.state, KEY_YEN, kKeyBackslash},
        {japanese.state, KEY_RO, kKeyBackslashUnderscore},
        {japanese.state, KEY_MUHENKAN, kKeyNonConvert},
        {japanese.state, KEY_HENKAN, kKeyConvert},
        {us.state, KEY_PROG1, kUnmappedKey},  // still a key, which ends a saver
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.code));
        EXPECT_EQ(sdl::VirtualKey(KeysymForEvdev(c.state, c.code)), c.vk);
    }
    // Without a keymap yet, the key's place alone.
    EXPECT_EQ(sdl::VirtualKey(KeysymForEvdev(nullptr, KEY_A)), 'A');
}

}  // namespace
}  // namespace w16::display::wayland
