/*
 * Grows one rectangle over the displays, from which OpenSaverWindow places its window.
 */
#include "w16/display/sdl/layout.h"

#include <algorithm>

namespace w16::display::sdl {

Rect UnionOfDisplays(const std::vector<Rect>& displays) {
    Rect all;
    bool any = false;
    for (const Rect& d : displays) {
        if (d.Empty()) continue;
        // The first display is copied, since a min with the default rectangle could take in space
        // outside every display.
        if (!any) {
            all = d;
            any = true;
            continue;
        }
        all.left = std::min(all.left, d.left);
        all.top = std::min(all.top, d.top);
        all.right = std::max(all.right, d.right);
        all.bottom = std::max(all.bottom, d.bottom);
    }
    return all;
}

}  // namespace w16::display::sdl
