// The compositor's globals that the display's own Wayland client binds, and the protocols' headers.
#pragma once

#include <wayland-client.h>

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace w16::display::wayland {

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    // Optional: without a viewporter one-colour parts cost a buffer of their size; without the output manager
    // outputs are placed by their wl_output geometry; without the inhibitor the compositor keeps its shortcuts.
    wp_viewporter* viewporter = nullptr;
    zxdg_output_manager_v1* outputManager = nullptr;
    zwp_keyboard_shortcuts_inhibit_manager_v1* shortcuts = nullptr;
};

}  // namespace w16::display::wayland
