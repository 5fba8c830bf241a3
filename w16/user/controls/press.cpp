/*
 * A press belongs to whichever of mouse and key began it: the other's events change nothing until
 * its own release, or Cancel, ends it. A mouse release clicks only on the control; a key release
 * clicks regardless.
 */
#include "w16/user/controls/press.h"

namespace w16::user {

Press::Step Press::Begin(By by) {
    if (by_ != By::None) return {};
    by_ = by;
    on_ = true;
    return {true, false};
}

Press::Step Press::End(bool click) {
    // Taken before the state is cleared, so the step tells of the press that ends.
    const bool wasPressed = Pressed();
    by_ = By::None;
    on_ = false;
    return {wasPressed, click};
}

Press::Step Press::MouseDown() { return Begin(By::Mouse); }

Press::Step Press::MouseMove(bool onControl) {
    if (by_ != By::Mouse || on_ == onControl) return {};
    on_ = onControl;
    return {true, false};
}

Press::Step Press::MouseUp(bool onControl) {
    if (by_ != By::Mouse) return {};
    return End(onControl);
}

Press::Step Press::KeyDown() { return Begin(By::Key); }

Press::Step Press::KeyUp() {
    if (by_ != By::Key) return {};
    return End(true);
}

Press::Step Press::Cancel() {
    if (by_ == By::None) return {};
    return End(false);
}

}  // namespace w16::user
