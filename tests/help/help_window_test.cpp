// WinHelp on the headless screen, called by a window of the test's own as a program's dialog calls it: the
// build's topic 9000 in the help window, scrolling by keys, the wheel and the scroll bar, one window reused,
// the ways it closes, and the requests it cannot meet, which answer 0 and open nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialog_fixture.h"
#include "settings_folder.h"
#include "user_fixture.h"
#include "w16/formats/help_file.h"
#include "w16/help/viewer.h"
#include "w16/kernel/cp932.h"
#include "w16/user/core/metrics.h"

namespace {

using w16::help::CurrentViewer;
using w16::help::ViewerWindow;
using w16::user::metrics::kScrollBar;

constexpr uint32_t kNavy = 0x000080, kWhite = 0xFFFFFF, kBlack = 0x000000, kDesktop = 0x008080;

// A help file of the test's own: a topic that fits the window and one much longer than it.
std::string TestHelpFile() {
    w16::help::HelpFile file;
    file.topics.push_back({1, "Short", {"A short topic."}});
    w16::help::Topic longer{2, "Long", {}};
    for (int i = 1; i <= 40; ++i) longer.paragraphs.push_back("Paragraph " + std::to_string(i) + ".");
    file.topics.push_back(longer);
    return *w16::help::Write(file);
}

class HelpWindow : public usertest::UserTest {
protected:
    // The screen in configure mode, the test help file in the settings folder, and the caller: a window of the
    // test's own at the screen's left, active.
    void Open(const std::string& script, int width = 640, int height = 480) {
        folder_.Write("test.hlp", TestHelpFile());
        Start(script, w16::display::Mode::Configure, width, height);
        caller_ = Popup(20, 100, 200, 200);
        Settle();
    }

    // The screen with `script`, and topic `context` of the test help file in the help window.
    void OpenHelp(const std::string& script, DWORD context = 2) {
        Open(script);
        ASSERT_TRUE(WinHelp(caller_, "test.hlp", HELP_CONTEXT, context));
        Settle();
    }
    // Where the help window's parts are shows only once it is open: opens it without input to learn that,
    // then again with the script that `write` makes from it.
    void OpenHelpWith(const std::function<std::string()>& write) {
        OpenHelp("");
        const std::string script = write();
        TearDown();
        OpenHelp(script);
    }

    static void Settle() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }

    // Dispatches until the script's next input of `message` has been handled, and what it brought with it.
    void Through(UINT message) {
        PumpUntil([message](const MSG& m) { return m.message == message; });
        Settle();
    }

    uint32_t At(int x, int y) { return Display().Screen().Pixel(x, y); }

    // Screen coordinates of a point of the help window's client area.
    static POINT OnViewer(int x, int y) {
        POINT p{static_cast<int16_t>(x), static_cast<int16_t>(y)};
        ClientToScreen(ViewerWindow(), &p);
        return p;
    }
    static std::string Click(int x, int y, const char* button = "left") {
        const POINT p = OnViewer(x, y);
        return std::string("click ") + button + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    static std::string MoveTo(int x, int y) {
        const POINT p = OnViewer(x, y);
        return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }

    // The pixels of the text area's rows [from, from + rows), left of the scroll bar.
    std::vector<uint32_t> TextRows(int from, int rows) {
        const w16::help::ViewerState v = CurrentViewer();
        std::vector<uint32_t> pixels;
        for (int y = from; y < from + rows; ++y)
            for (int x = v.text.left; x < v.text.right; ++x) {
                const POINT p = OnViewer(x, v.text.top + y);
                pixels.push_back(At(p.x, p.y));
            }
        return pixels;
    }

    support::SettingsFolder folder_{support::SettingsFolder::For::ThisProcess};
    HWND caller_ = 0;
};

TEST_F(HelpWindow, Topic9000OfTheBuildsFileShowsBesideTheWindowThatAsked) {
    Open("");
    // The settings folder has no control.hlp: this test runs in the build tree, which has.
    ASSERT_TRUE(WinHelp(caller_, "control.hlp", HELP_CONTEXT, 9000));
    Settle();
    const HWND viewer = ViewerWindow();
    ASSERT_TRUE(IsWindowVisible(viewer));
    EXPECT_EQ(GetActiveWindow(), viewer);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), viewer);
    EXPECT_TRUE(IsWindowEnabled(caller_));
    char caption[64] = {};
    GetWindowText(viewer, caption, sizeof caption);
    EXPECT_EQ(w16::cp932::ToUtf8(caption), "スクリーン セーバーのパスワード");

    // On the screen, inside it: the active caption, the title in the first line of text in navy, black text
    // below it, and the scroll bar, for the topic is longer than the window.
    RECT window{};
    GetWindowRect(viewer, &window);
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < Display().Screen().Width() && y < Display().Screen().Height();
    };
    ASSERT_TRUE(inside(window.left, window.top) && inside(window.right - 1, window.bottom - 1));
    EXPECT_EQ(At((window.left + window.right) / 2 - 150, window.top + 5), kNavy);
    const w16::help::ViewerState v = CurrentViewer();
    EXPECT_GT(v.lines, v.pageLines);
    EXPECT_EQ(v.firstLine, 0);
    ASSERT_GE(v.thumbTop, 0);
    const auto count = [](const std::vector<uint32_t>& pixels, uint32_t colour) {
        return std::count(pixels.begin(), pixels.end(), colour);
    };
    const std::vector<uint32_t> title = TextRows(4, 16), body = TextRows(36, 16);
    EXPECT_GT(count(title, kNavy), 100);
    EXPECT_EQ(count(title, kBlack), 0);
    EXPECT_GT(count(body, kBlack), 100);
    const POINT thumb = OnViewer(v.scrollBar.left + kScrollBar / 2, v.scrollBar.top + v.thumbTop + 3);
    EXPECT_EQ(At(thumb.x, thumb.y), 0xC0C0C0);  // the thumb's face
}

TEST_F(HelpWindow, ScrollsByKeysTheWheelAndTheScrollBar) {
    OpenHelp("");
    const w16::help::ViewerState start = CurrentViewer();
    ASSERT_EQ(start.lines, 81);  // the title, then each of the 40 paragraphs after a blank line
    const int page = start.pageLines, last = start.lines - page;
    ASSERT_GT(page, 5);
    const RECT bar = start.scrollBar;
    const int middle = (bar.left + bar.right) / 2;
    // Whatever the first line shown, the thumb stands as far along its travel.
    const int thumbMin = kScrollBar - 1, thumbMax = bar.bottom - bar.top - 2 * kScrollBar + 1;
    const auto thumbFor = [&](int first) { return thumbMin + ((thumbMax - thumbMin) * first + last / 2) / last; };

    struct Step {
        std::string input;  // as the script gives it
        UINT message;       // the input's last message
        int first;          // the first line shown afterwards
    };
    const std::vector<Step> steps = {
        {"key DOWN\n", WM_KEYUP, 1},
        {"key NEXT\n", WM_KEYUP, 1 + page},
        {"key UP\n", WM_KEYUP, page},
        {"key PRIOR\n", WM_KEYUP, 0},
        {"key UP\n", WM_KEYUP, 0},
        {"key SPACE\n", WM_KEYUP, page},
        {"key END\n", WM_KEYUP, last},
        {"key DOWN\n", WM_KEYUP, last},
        {"key HOME\n", WM_KEYUP, 0},
        {Click(middle, 50, "middle"), WM_MBUTTONUP, 3},
        {Click(middle, bar.bottom - 5), WM_LBUTTONUP, 4},                      // the down arrow
        {Click(middle, bar.top + 5), WM_LBUTTONUP, 3},                         // the up arrow
        {Click(middle, bar.bottom - kScrollBar - 4), WM_LBUTTONUP, 3 + page},  // the track below the thumb
        {Click(middle, bar.top + kScrollBar + 1), WM_LBUTTONUP, 3},            // and above it
    };
    std::string script;
    for (const Step& s : steps) script += s.input;
    // Then the thumb dragged down to the end and past it, and back up to the middle.
    script += MoveTo(middle, bar.top + thumbFor(steps.back().first) + 4) + "down left\n" +
              MoveTo(middle, bar.bottom + 30) + MoveTo(middle, bar.top + (thumbMin + thumbMax) / 2 + 4) + "up left\n";
    // The steps were written from where the parts are: the screen opens again with them.
    TearDown();
    OpenHelp(script);

    const std::vector<uint32_t> second = TextRows(4 + 16, 16);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.input);
        Through(s.message);
        const w16::help::ViewerState v = CurrentViewer();
        EXPECT_EQ(v.firstLine, s.first);
        EXPECT_EQ(v.thumbTop, thumbFor(s.first));
        // One line down, the line that was second shows first.
        if (&s == &steps[0]) {
            EXPECT_EQ(TextRows(4, 16), second);
        }
    }
    PumpUntil([&](const MSG& m) { return m.message == WM_MOUSEMOVE && CurrentViewer().firstLine == last; });
    EXPECT_EQ(CurrentViewer().thumbTop, thumbMax) << "dragged past the end, the thumb stays at it";
    Through(WM_LBUTTONUP);
    EXPECT_NEAR(CurrentViewer().firstLine, last / 2, 1);
}

TEST_F(HelpWindow, OnASmallScreenTheWindowTakesWhatTheScreenLeavesOfIt) {
    Open("", 320, 200);
    ASSERT_TRUE(WinHelp(caller_, "test.hlp", HELP_CONTEXT, 2));
    Settle();
    RECT window{};
    GetWindowRect(ViewerWindow(), &window);
    EXPECT_EQ(window.left, 8);
    EXPECT_EQ(window.top, 8);
    EXPECT_EQ(window.right, 312);
    EXPECT_EQ(window.bottom, 192);
    const w16::help::ViewerState v = CurrentViewer();
    EXPECT_GT(v.pageLines, 5);
    SendMessage(ViewerWindow(), WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(CurrentViewer().firstLine, v.lines - v.pageLines);
}

TEST_F(HelpWindow, AHeldArrowRepeatsUntilLetGoAndOnlyWhileTheCursorIsOnIt) {
    OpenHelpWith([] {
        const RECT bar = CurrentViewer().scrollBar;
        const int middle = (bar.left + bar.right) / 2;
        return MoveTo(middle, bar.bottom - 5) + "down left\nwait 1000\n" + MoveTo(middle - 40, bar.bottom - 5) +
               "wait 1000\nup left\nwait 1000\nkey A\n";
    });
    int movedOff = 0;
    PumpUntil([&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE && CurrentViewer().firstLine > 1) movedOff = CurrentViewer().firstLine;
        return m.message == WM_MOUSEMOVE && movedOff > 0;
    });
    // A second of holding: the first line at once, then a line every tick after the first pause.
    EXPECT_GT(movedOff, 10);
    Through(WM_LBUTTONUP);
    EXPECT_EQ(CurrentViewer().firstLine, movedOff) << "off the arrow it repeats no more";
    Through(WM_KEYUP);
    EXPECT_EQ(CurrentViewer().firstLine, movedOff) << "let go, it stops";
}

TEST_F(HelpWindow, ASecondRequestReusesTheWindowFromTheTopAndBringsItToTheFront) {
    OpenHelp("");
    const HWND viewer = ViewerWindow();
    ASSERT_TRUE(IsWindow(viewer));
    SendMessage(viewer, WM_KEYDOWN, VK_END, 0);
    ASSERT_GT(CurrentViewer().firstLine, 0);
    SetActiveWindow(caller_);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), caller_);

    // The same topic again: from its top.
    ASSERT_TRUE(WinHelp(caller_, "test.hlp", HELP_CONTEXT, 2));
    Settle();
    EXPECT_EQ(ViewerWindow(), viewer);
    EXPECT_EQ(CurrentViewer().firstLine, 0);
    EXPECT_EQ(w16::user::TopLevelWindows().size(), 2u);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), viewer);
    EXPECT_EQ(GetActiveWindow(), viewer);

    // Another topic, in the same window.
    ASSERT_TRUE(WinHelp(caller_, "test.hlp", HELP_CONTEXT, 1));
    Settle();
    EXPECT_EQ(ViewerWindow(), viewer);
    char caption[16] = {};
    GetWindowText(viewer, caption, sizeof caption);
    EXPECT_STREQ(caption, "Short");
    const w16::help::ViewerState v = CurrentViewer();
    EXPECT_EQ(v.firstLine, 0);
    EXPECT_EQ(v.lines, 3);
    EXPECT_EQ(v.thumbTop, -1);
    EXPECT_EQ(v.scrollBar.right, 0) << "no scroll bar for a topic that fits";
    RECT client{};
    GetClientRect(viewer, &client);
    EXPECT_EQ(v.text.right, client.right) << "the text takes the whole width";
}

TEST_F(HelpWindow, ClosesByTheQuitRequestAndEachOfItsOwnWays) {
    struct Way {
        const char* name;
        std::string input;  // empty: the quit request
    };
    for (const Way& way : std::vector<Way>{{"HELP_QUIT", ""},
                                           {"Esc", "key ESCAPE\n"},
                                           {"Enter", "key RETURN\n"},
                                           {"its shortcut", "key C\n"},
                                           {"its shortcut with Alt", "key alt+C\n"},
                                           {"Alt+F4", "key alt+F4\n"},
                                           {"the system menu's Close", "syscommand CLOSE\n"},
                                           {"the Close button", "click"}}) {
        SCOPED_TRACE(way.name);
        OpenHelpWith([&way] {
            const RECT button = CurrentViewer().closeButton;
            return (way.input == "click" ? Click((button.left + button.right) / 2, (button.top + button.bottom) / 2)
                                         : way.input) +
                   "wait 10\nkey A\n";
        });
        const HWND viewer = ViewerWindow();
        RECT area{};
        GetWindowRect(viewer, &area);
        if (way.input.empty()) {
            EXPECT_TRUE(WinHelp(caller_, "test.hlp", HELP_QUIT, 0));
        }
        Through(WM_KEYUP);
        EXPECT_FALSE(IsWindow(viewer));
        EXPECT_EQ(ViewerWindow(), 0);
        EXPECT_EQ(GetActiveWindow(), caller_);
        // Where the window stood, right of the caller, the desktop shows again.
        EXPECT_EQ(At(area.right - 5, area.bottom - 5), kDesktop);
        TearDown();
    }
    Open("");  // for the fixture's own TearDown
}

TEST_F(HelpWindow, APressOnCloseLetGoElsewhereClosesNothing) {
    OpenHelpWith([] {
        const RECT button = CurrentViewer().closeButton;
        return MoveTo(button.left + 5, button.top + 5) + "down left\n" + MoveTo(200, 200) + "up left\nwait 10\nkey A\n";
    });
    Through(WM_KEYUP);
    EXPECT_TRUE(IsWindow(ViewerWindow()));
}

TEST_F(HelpWindow, TheWindowThatAskedStaysUsableAndComesToTheFrontWhenClicked) {
    Open("click 100 150\ntype x\n");
    // The caller overlaps the help window on a narrow screen.
    MoveWindow(caller_, 20, 100, 500, 200, TRUE);
    ASSERT_TRUE(WinHelp(caller_, "test.hlp", HELP_CONTEXT, 2));
    Settle();
    ASSERT_EQ(GetActiveWindow(), ViewerWindow());
    usertest::received.clear();
    Through(WM_LBUTTONUP);
    EXPECT_EQ(GetActiveWindow(), caller_);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), caller_);
    // Painted over the help window where they overlap: the caller's black background.
    RECT help{};
    GetWindowRect(ViewerWindow(), &help);
    EXPECT_EQ(At(help.left + 20, 250), kBlack);
    Through(WM_KEYUP);
    bool typed = false;
    for (const usertest::Received& r : usertest::received)
        typed |= r.window == caller_ && r.message == WM_CHAR && r.wParam == 'x';
    EXPECT_TRUE(typed);
    EXPECT_TRUE(IsWindow(ViewerWindow()));
}

TEST_F(HelpWindow, RequestsThatCannotBeMetAnswer0AndChangeNothing) {
    Open("");
    folder_.Write("corrupt.hlp", "W16HELP 1\nTOPIC 1\n");
    folder_.Write("large.hlp", std::string(2 << 20, 'x'));
    std::filesystem::create_directory(folder_.PathOf("folder.hlp"));
    struct Case {
        const char* file;
        UINT command;
        DWORD data;
        const char* said;  // on stderr
    };
    const Case cases[] = {
        {"nothere.hlp", HELP_CONTEXT, 1, "nothere.hlp is in none of the folders of help files ("},
        {"corrupt.hlp", HELP_CONTEXT, 1, "corrupt.hlp: line 3: the file ends before the topic's TITLE"},
        {"large.hlp", HELP_CONTEXT, 1, "large.hlp: larger than any help file"},
        {"folder.hlp", HELP_CONTEXT, 1, "folder.hlp is in none of the folders"},
        {"test.hlp", HELP_CONTEXT, 3, "test.hlp has no topic 3"},
        {"control.hlp", HELP_CONTEXT, 9001, "control.hlp has no topic 9001"},
        {"../test.hlp", HELP_CONTEXT, 1, "\"../test.hlp\" is not the bare name of a help file"},
        {"sub/test.hlp", HELP_CONTEXT, 1, "is not the bare name"},
        {"", HELP_CONTEXT, 1, "is not the bare name"},
        {nullptr, HELP_CONTEXT, 1, "is not the bare name"},
        {"test.hlp", 3, 0, nullptr},  // the contents, which this engine does not show
        {"test.hlp", 0x0105, 1, nullptr},
    };
    for (const bool opened : {false, true}) {
        if (opened) {
            ASSERT_TRUE(WinHelp(caller_, "test.hlp", HELP_CONTEXT, 2));
            SendMessage(ViewerWindow(), WM_KEYDOWN, VK_NEXT, 0);
            Settle();
        }
        const HWND viewer = ViewerWindow();
        const w16::help::ViewerState before = CurrentViewer();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file ? c.file : "(null)") + (opened ? ", help open" : ""));
            testing::internal::CaptureStderr();
            EXPECT_EQ(WinHelp(caller_, c.file, c.command, c.data), FALSE);
            const std::string errors = testing::internal::GetCapturedStderr();
            if (c.said)
                EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
            else
                EXPECT_EQ(errors, "");
            Settle();
            EXPECT_EQ(ViewerWindow(), viewer);
            EXPECT_EQ(CurrentViewer().firstLine, before.firstLine);
            EXPECT_EQ(CurrentViewer().lines, before.lines);
        }
    }
    // A copy in the settings folder comes before the build's, even when it is no help file.
    folder_.Write("control.hlp", "not a help file\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(WinHelp(caller_, "control.hlp", HELP_CONTEXT, 9000), FALSE);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(folder_.PathOf("control.hlp") + ": line 1:"),
              std::string::npos);
}

// A modal dialog that asks for help, as the change-password dialog does: its Help button opens topic 9000, the
// help window takes the keys while it is active, the dialog comes back to the front with Alt+Tab and stays
// usable, and its Cancel ends it and asks help to quit.
class HelpFromADialog : public usertest::DialogTest {};

TEST_F(HelpFromADialog, TheDialogStaysUsableAndItsClosingClosesHelp) {
    const support::SettingsFolder folder(support::SettingsFolder::For::ThisProcess);
    Start("key SPACE\nkey DOWN\nkey DOWN\nkey alt+TAB\nkey ESCAPE\n", w16::display::Mode::Configure);
    Resources(
        {usertest::Dialog({usertest::Control("button", 109, "Help", BS_PUSHBUTTON | WS_TABSTOP, 10, 50),
                           usertest::Control("button", IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 60, 50)})});
    HWND viewer = 0;
    int firstLineAtCancel = -1;
    HWND activeAtCancel = 0, frontAtCancel = 0;
    usertest::onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL& result) {
        if (message != WM_COMMAND) return false;
        if (wParam == 109) {
            EXPECT_TRUE(WinHelp(dialog, "control.hlp", HELP_CONTEXT, 9000));
            viewer = ViewerWindow();
            EXPECT_EQ(GetActiveWindow(), viewer);
        }
        if (wParam == IDCANCEL) {
            firstLineAtCancel = CurrentViewer().firstLine;
            activeAtCancel = GetActiveWindow();
            frontAtCancel = w16::user::TopLevelWindows().front();
            EXPECT_EQ(activeAtCancel, dialog);
            EndDialog(dialog, IDCANCEL);
            EXPECT_TRUE(WinHelp(dialog, "control.hlp", HELP_QUIT, 0));
        }
        result = TRUE;
        return true;
    };
    EXPECT_EQ(Run(1), IDCANCEL);
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(firstLineAtCancel, 2) << "the two Down keys scrolled the help";
    EXPECT_NE(activeAtCancel, viewer);
    EXPECT_EQ(frontAtCancel, activeAtCancel);
    EXPECT_FALSE(IsWindow(viewer));
    EXPECT_EQ(ViewerWindow(), 0);
}

}  // namespace
