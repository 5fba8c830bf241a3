// The press of a push button or a check box, apart from its window and its drawing: the left mouse button
// held on the control or the Space key held while it has the focus, and the click that ends it.
//
// - A mouse press shows the control pressed while the cursor stays on it, and clicks when the button comes up
//   on it; the control holds the mouse capture for as long as the press lasts (Tracking()).
// - Space shows it pressed until Space comes up, which clicks.
// - One press at a time: the mouse is ignored while Space holds the control and Space while the mouse does,
//   and a press's repeated key-downs change nothing.
// - Cancel (the focus lost, the control disabled) ends a press without a click.
#pragma once

namespace w16::user {

class Press {
public:
    struct Step {
        bool changed = false;  // the pressed look changed: the control paints again
        bool click = false;    // the press ended in a click
    };

    Step MouseDown();
    Step MouseMove(bool onControl);
    Step MouseUp(bool onControl);
    Step KeyDown();
    Step KeyUp();
    Step Cancel();

    bool Pressed() const { return by_ != By::None && on_; }
    bool Tracking() const { return by_ == By::Mouse; }

private:
    enum class By { None, Mouse, Key };
    Step Begin(By by);
    Step End(bool click);

    By by_ = By::None;
    bool on_ = false;  // the cursor is on the control (always, for a key press)
};

}  // namespace w16::user
