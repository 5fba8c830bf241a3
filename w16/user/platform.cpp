// The display that the window system runs on, installed by the start-up.
#include "w16/user/platform.h"
#include "w16/user/window_view.h"

namespace w16::user {

namespace {

display::Display* attached = nullptr;
display::Mode attachedMode = display::Mode::Saver;

class TreeDescriber : public display::Client {
public:
    std::string DescribeWindows() override { return DescribeWindowTree(); }
};

// Static storage keeps the address handed to SetClient valid until the program exits.
TreeDescriber describer;

}  // namespace

void AttachDisplay(display::Display* d, display::Mode mode) {
    attached = d;
    attachedMode = mode;
    // Null is accepted and leaves the program without a display, so HasDisplay() turns false.
    if (attached) {
        attached->SetClient(&describer);
        attached->EnableIme(ImeEnabled());
    }
    TreeChanged();
}

display::Mode TheMode() { return attachedMode; }

bool HasDisplay() { return attached != nullptr; }

// Needs an attached display, since the pointer is dereferenced unchecked; HasDisplay() tells
// beforehand.
display::Display& TheDisplay() { return *attached; }

Rect ScreenBounds() {
    // Without a display the rectangle is empty; a 640 by 480 surface gives {0, 0, 640, 480}.
    if (!attached) return Rect{};
    const display::Surface& s = attached->Screen();
    return Rect{0, 0, s.width, s.height};
}

}  // namespace w16::user
