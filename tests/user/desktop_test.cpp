// The desktop the windows stand on: dialogs kept on the monitor that holds the cursor, the windows following
// a change of the monitors' layout, the program's title and its icon given to the display.
#include "user_fixture.h"

#include "dib_builder.h"
#include "w16/formats/dialog_format.h"
#include "w16/kernel/resources.h"
#include "w16/user/dialogs/dialog.h"

namespace usertest {
namespace {

using w16::display::Rect;

BOOL QuietDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

class Desktop : public UserTest {
protected:
    // Lets the script run to the end of its next wait of one timer tick (wait 55), and what it gave be carried out.
    void Settle() {
        const UINT timer = SetTimer(0, 0, kTick, Tick);
        PumpUntil([](const MSG& m) { return m.message == WM_TIMER; });
        KillTimer(0, timer);
    }

    // A dialog of w × h pixels put at (x, y), as a program centres one before it shows, then shown.
    HWND Dialog(int x, int y, int w, int h) {
        w16::dialog::DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_ABSALIGN;
        t.cx = 40;
        t.cy = 20;
        std::string error;
        const HWND dialog = w16::user::CreateDialogWindow(t, w16::kProgramInstance, 0, QuietDialogProc, error);
        EXPECT_NE(dialog, 0) << error;
        MoveWindow(dialog, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                   static_cast<int16_t>(h), FALSE);
        ShowWindow(dialog, SW_SHOWNORMAL);
        return dialog;
    }

    static Rect RectOf(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return Rect{r.left, r.top, r.right, r.bottom};
    }
};

// Two monitors side by side, 400 × 300 each. A dialog centred on the whole screen would stand across the seam:
// it comes up in the middle of the monitor that holds the cursor. One that lies on a monitor whole, a window
// that covers the screen and a window that is no dialog stay where they are put.
TEST_F(Desktop, ADialogThatWouldStraddleTheMonitorsComesUpOnTheCursorsMonitor) {
    struct Case {
        const char* cursor;  // the script's move
        Rect asked;          // where the program puts the dialog
        Rect shown;          // where it shows
    };
    const Case cases[] = {
        {"move 100 100", {300, 100, 500, 200}, {100, 100, 300, 200}},
        {"move 700 250", {300, 100, 500, 200}, {500, 100, 700, 200}},
        {"move 700 250", {10, 10, 210, 110}, {10, 10, 210, 110}},
        {"move 700 250", {750, 100, 950, 200}, {500, 100, 700, 200}},  // partly past the screen's right edge
        {"move 700 250", {-50, 100, 150, 400}, {500, 0, 700, 300}},
        {"move 100 100", {300, 0, 800, 100}, {0, 100, 500, 200}},  // wider than a monitor: its left edge on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cursor) + ", asked at " + std::to_string(c.asked.left));
        std::string script = "monitors 400x300+0+0 400x300+400+0\n";  // appended to: GCC 12 takes a + for an overlap
        script += c.cursor;
        script += "\nwait 55\nquit\n";
        Start(script, w16::display::Mode::Saver, 800, 300);
        Settle();
        const HWND dialog =
            Dialog(c.asked.left, c.asked.top, c.asked.right - c.asked.left, c.asked.bottom - c.asked.top);
        EXPECT_EQ(RectOf(dialog), c.shown);
        TearDown();
    }
    Start("monitors 400x300+0+0 400x300+400+0\nmove 700 250\nwait 55\nquit\n", w16::display::Mode::Saver, 800, 300);
    Settle();
    EXPECT_EQ(RectOf(Popup(0, 0, 800, 300)), (Rect{0, 0, 800, 300}));
    EXPECT_EQ(RectOf(Popup(300, 100, 200, 100)), (Rect{300, 100, 500, 200}));
}

// A monitor goes while the windows are up: the screen keeps its size, the window that covered it still does,
// and a dialog that stood on the monitor that went comes back onto the one left. A monitor added past the
// screen's edge grows the screen: the covering window grows with it, hears its new size, and paints only the
// part it gained.
TEST_F(Desktop, AChangeOfTheMonitorsBringsTheWindowsBackOntoThem) {
    Start(
        "monitors 400x300+0+0 400x300+400+0\nmove 600 150\nwait 55\nmonitors 400x300+0+0\nwait 55\n"
        "monitors 400x300+0+0 300x300+400+0 200x100+700+0\nwait 55\nquit\n",
        w16::display::Mode::Saver, 800, 300);
    Settle();
    const HWND cover = Popup(0, 0, 800, 300);
    const HWND dialog = Dialog(300, 100, 200, 100);
    ASSERT_EQ(RectOf(dialog), (Rect{500, 100, 700, 200}));
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    received.clear();

    Settle();
    EXPECT_EQ(Display().Screen().Width(), 800);
    EXPECT_EQ(RectOf(cover), (Rect{0, 0, 800, 300}));
    EXPECT_EQ(RectOf(dialog), (Rect{100, 100, 300, 200}));
    EXPECT_TRUE(Of(WM_SIZE).empty());

    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    received.clear();
    // White where the window shows, so that what it paints again shows.
    const HDC dc = GetDC(cover);
    const RECT all{0, 0, 800, 300};
    FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
    ReleaseDC(cover, dc);
    Settle();
    EXPECT_EQ(Display().Screen().Width(), 900);
    EXPECT_EQ(RectOf(cover), (Rect{0, 0, 900, 300}));
    EXPECT_EQ(RectOf(dialog), (Rect{100, 100, 300, 200})) << "it stands on a monitor whole";
    ASSERT_EQ(Of(WM_SIZE).size(), 1u);
    EXPECT_EQ(Of(WM_SIZE).front().window, cover);
    EXPECT_EQ(Of(WM_SIZE).front().lParam, MAKELPARAM(900, 300));
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    std::vector<Received> erased;
    for (const Received& r : Of(WM_ERASEBKGND))
        if (r.window == cover) erased.push_back(r);
    EXPECT_EQ(erased.size(), 1u) << "the part it gained is painted";
    EXPECT_EQ(Display().Screen().Pixel(350, 50), 0xFFFFFFu) << "what it showed is not painted again";
    EXPECT_EQ(Display().Screen().Pixel(850, 50), 0x000000u);
}

// The program's title is its main window's caption, whichever of its windows is active: a dialog or a box
// that the main window runs does not retitle it, and a new caption of the main window does.
TEST_F(Desktop, TheTitleIsTheMainWindowsCaption) {
    Start("", w16::display::Mode::Configure);
    const HWND main = CreateWindow("Recording", "Main", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 200, 100, 0, 0,
                                   w16::kProgramInstance, nullptr);
    EXPECT_EQ(Display().Title(), "Main");
    const HWND owned = CreateWindow("Recording", "Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 50, main, 0,
                                    w16::kProgramInstance, nullptr);
    ASSERT_EQ(GetActiveWindow(), owned);
    EXPECT_EQ(Display().Title(), "Main");
    SetWindowText(main, "Renamed");
    EXPECT_EQ(Display().Title(), "Renamed");
    SetWindowText(owned, "Other");
    EXPECT_EQ(Display().Title(), "Renamed");
    DestroyWindow(owned);
    const HWND alone = CreateWindow("Recording", "Alone", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 100, 50, 0, 0,
                                    w16::kProgramInstance, nullptr);
    ASSERT_EQ(GetActiveWindow(), alone);
    EXPECT_EQ(Display().Title(), "Alone");
}

// The program's first icon goes to the display as it opens, clear where the icon is transparent.
TEST_F(Desktop, TheProgramsIconGoesToTheDisplay) {
    static const std::vector<uint8_t> icon =
        support::BuildDib({32, 32, 4, false, std::vector<uint32_t>(support::kPalette16, support::kPalette16 + 16),
                           [](int x, int) { return x < 8 ? 0u : 12u; }, [](int x, int) { return x < 8; }});
    static const w16::resources::Entry entries[] = {
        {w16::resources::kTypeBitmap, 1, nullptr, icon.data(), 0},
        {w16::resources::kTypeIcon, 100, nullptr, icon.data(), static_cast<uint32_t>(icon.size())},
    };
    static const w16::resources::Table table{"DESKTOP", "", nullptr, 0, entries, 2};
    const w16::resources::Table* previous = w16::resources::Program();
    w16::resources::Register(&table);
    Start("");
    w16::resources::Register(previous);
    int width = 0, height = 0;
    const std::vector<uint32_t>& argb = Display().Icon(width, height);
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 32);
    ASSERT_EQ(argb.size(), 32u * 32u);
    EXPECT_EQ(argb[5 * 32 + 3], 0u) << "transparent";
    EXPECT_EQ(argb[5 * 32 + 20], 0xFF0000FFu) << "opaque blue";
}

}  // namespace
}  // namespace usertest
