// The spin-arrow control's picture on the screen: the dividing line and both arrows stretched over the whole
// control at two sizes, the highlight of the half under the cursor, inverted and restored, and a highlight
// that a repaint already due does not undo.
#include "spin_fixture.h"

#include "w16/user/core/window.h"

namespace spintest {
namespace {

class SpinPicture : public SpinArrowTest {};

// The picture with rows first to end - 1 inverted.
std::string Inverted(std::string picture, int width, int first, int end) {
    for (int y = first; y < end; y++) {
        for (int x = 0; x < width; x++) {
            char& c = picture[y * (width + 1) + x];
            c = c == '#' ? 'o' : c == '.' ? '+' : '?';
        }
    }
    return picture;
}

// At 15 x 15 the mapping is one to one and the picture is the drawing itself: the line across row 7, each
// arrow filled and outlined through its three points. At 17 x 24, the size of a control 8 x 12 dialog units
// big once MakeArrowWidthOdd has widened it, each unit is a block of pixels: the arrows stand on the middle
// column and are the same on both sides, and the line runs through the middle of row 7's block, which is the
// row between the halves that a press tells apart (12).
TEST_F(SpinPicture, TheDrawingIsStretchedOverTheWholeControl) {
    struct PictureCase {
        int16_t width;
        int16_t height;
        const char* picture;
    };
    const PictureCase cases[] = {
        {15, 15,
         "...............\n"
         ".......#.......\n"
         "......###......\n"
         ".....#####.....\n"
         "....#######....\n"
         "...#########...\n"
         "...............\n"
         "###############\n"
         "...............\n"
         "...#########...\n"
         "....#######....\n"
         ".....#####.....\n"
         "......###......\n"
         ".......#.......\n"
         "...............\n"},
        {17, 24,
         ".................\n"
         ".................\n"
         "........#........\n"
         ".......###.......\n"
         "......#####......\n"
         "......#####......\n"
         ".....#######.....\n"
         "....#########....\n"
         "...###########...\n"
         ".................\n"
         ".................\n"
         ".................\n"
         "#################\n"
         ".................\n"
         ".................\n"
         "...###########...\n"
         "....#########....\n"
         ".....#######.....\n"
         "......#####......\n"
         "......#####......\n"
         ".......###.......\n"
         "........#........\n"
         ".................\n"
         ".................\n"},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Start("wait 10\nquit\n", c.width, c.height);
        EXPECT_EQ(Picture(first), c.picture);
        TearDown();
    }
}

// The half under the cursor shows inverted while the button is held, over the upper half, then the lower,
// then neither outside the control; the release leaves the picture as it was. A Shift press keeps its half
// inverted until the release although its codes are all sent at the press. The row between the halves never
// changes.
TEST_F(SpinPicture, TheHalfUnderTheCursorIsInvertedUntilTheRelease) {
    Start(
        "move 128 125\ndown left\nwait 230\nmove 128 145\nwait 100\nmove 200 200\nwait 100\nup left\n"
        "keydown SHIFT\nmove 128 125\ndown right\nwait 100\nup right\nkeyup SHIFT\nwait 100\nquit\n");
    const std::string plain = Picture(first);
    const std::string upper = Inverted(plain, 17, 0, 15);
    const std::string lower = Inverted(plain, 17, 16, 31);
    std::vector<std::string> seen;
    onCode = [&](WORD) { seen.push_back(Picture(first)); };

    Run([](const MSG& msg) { return msg.message == WM_MOUSEMOVE && msg.pt.x == 200; });
    EXPECT_EQ(Picture(first), plain) << "outside the control";
    Run([](const MSG& msg) { return msg.message == WM_RBUTTONUP; });
    EXPECT_EQ(Picture(first), plain) << "after the Shift press";
    Run();
    // Codes 0, 0, 1, 1, 8 of the plain press, then 4 and 8 of the Shift press.
    ASSERT_EQ(heard.size(), 7u);
    EXPECT_EQ(seen, (std::vector<std::string>{upper, upper, lower, lower, plain, upper, upper}));
    ExpectIdle();
}

// A repaint that was already due when the press came paints the rest of the control and leaves the inverted
// half as it is.
TEST_F(SpinPicture, TheHighlightSurvivesARepaintThatWasDue) {
    Start("move 128 125\ndown left\nwait 300\nup left\nwait 100\nquit\n");
    const std::string plain = Picture(first);
    // The move and the press wait in the queue ahead of the repaint, as input comes before painting. A look
    // for a message that is not there takes each from the screen into the queue.
    MSG none;
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(display->Wait(w16::display::Display::kForever));
        ASSERT_FALSE(PeekMessage(&none, 0, WM_USER, WM_USER, PM_NOREMOVE));
    }
    InvalidateRect(first, NULL, TRUE);
    bool repaintDue = false;
    std::string atRepeat;
    onCode = [&](WORD code) {
        if (GetTickCount() == 0) repaintDue = w16::user::Find(first)->paintPending();
        if (GetTickCount() == 200 && code == SB_LINEUP) atRepeat = Picture(first);
    };
    Run([](const MSG& msg) { return msg.message == WM_LBUTTONUP; });
    EXPECT_TRUE(repaintDue);
    EXPECT_EQ(atRepeat, Inverted(plain, 17, 0, 15));
    EXPECT_EQ(Picture(first), plain);
}

}  // namespace
}  // namespace spintest
