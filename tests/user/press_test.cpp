// The press machine of push buttons and check boxes: what each input does to the pressed look, which presses
// end in a click, and that one press at a time holds the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "w16/user/controls/press.h"

namespace {

using w16::user::Press;

// One input: mouse down (D), a move onto (I) or off (O) the control, mouse up on (U) or off (u) it, Space down
// (K) and up (k), a cancel (C).
Press::Step Feed(Press& press, char input) {
    switch (input) {
        case 'D': return press.MouseDown();
        case 'I': return press.MouseMove(true);
        case 'O': return press.MouseMove(false);
        case 'U': return press.MouseUp(true);
        case 'u': return press.MouseUp(false);
        case 'K': return press.KeyDown();
        case 'k': return press.KeyUp();
        default: return press.Cancel();
    }
}

TEST(Press, EachInputSequenceGivesItsLookAndItsClicks) {
    struct Case {
        const char* inputs;
        const char* looks;  // after each input: P pressed, . not
        const char* clicks;
        const char* tracking;  // after each input: T while the mouse holds the control
    };
    const Case cases[] = {
        {"DU", "P.", ".c", "T."},
        {"DOu", "P..", "...", "TT."},      // released off the control: no click
        {"DOIU", "P.P.", "...c", "TTT."},  // back on it before the release
        {"DOU", "P..", "..c", "TT."},      // released on it while the look was up: still a click
        {"Kk", "P.", ".c", ".."},
        {"KKk", "PP.", "..c", "..."},      // a key's repeats change nothing
        {"DKkU", "PPP.", "...c", "TTT."},  // Space while the mouse holds it is ignored ...
        {"KDUk", "PPP.", "...c", "...."},  // ... and the mouse while Space does
        {"KCk", "P..", "...", "..."},      // a cancel ends a press without a click
        {"DCU", "P..", "...", "T.."},
        {"U", ".", ".", "."},  // a release without its press
        {"I", ".", ".", "."},
        {"k", ".", ".", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        Press press;
        std::string looks, clicks, tracking;
        for (const char* i = c.inputs; *i; ++i) {
            const bool before = press.Pressed();
            const Press::Step step = Feed(press, *i);
            EXPECT_EQ(step.changed, press.Pressed() != before) << "input " << *i;
            looks += press.Pressed() ? 'P' : '.';
            clicks += step.click ? 'c' : '.';
            tracking += press.Tracking() ? 'T' : '.';
        }
        EXPECT_EQ(looks, c.looks);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(tracking, c.tracking);
    }
}

}  // namespace
