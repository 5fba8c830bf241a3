// The system menu: opened by Alt+Space or the menu box, its items chosen as WM_SYSCOMMAND, greyed items
// shown greyed and never chosen, the copy that GetSystemMenu makes and reverts, and moving a window by its
// caption or the Move item. Each modal loop hands its messages to the hook with its own code.
#include "dialog_fixture.h"

#include "w16/user/core/describe.h"
#include "w16/user/menus/menu.h"

namespace usertest {
namespace {

class SystemMenu : public DialogTest {
protected:
    // The dialog's WM_SYSCOMMANDs as "syscommand F060", then the default handling.
    void RecordSystemCommands() {
        onDialogMessage = [this](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
            if (message == WM_INITDIALOG) {
                dialog_ = dialog;
                if (grayClose_) EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            }
            if (message == WM_SYSCOMMAND) {
                char text[24];
                std::snprintf(text, sizeof text, "syscommand %04X", static_cast<unsigned>(wParam));
                dialogLog.push_back(text);
            }
            return false;
        };
    }
    HWND dialog_ = 0;
    bool grayClose_ = false;
};

TEST_F(SystemMenu, AltSpaceOpensItBelowTheMenuBoxAndEnterChooses) {
    Start("key alt+SPACE\nwait 100\nkey DOWN\nwait 100\nkey RETURN\nwait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP)})});
    RecordSystemCommands();
    std::vector<int> selections;
    RECT popup{}, client{};
    Watch([&](const MSG&) {
        const HWND open = w16::user::OpenMenuPopup();
        if (!open) return;
        if (selections.empty() || selections.back() != w16::user::OpenMenuSelection())
            selections.push_back(w16::user::OpenMenuSelection());
        GetWindowRect(open, &popup);
        POINT origin{0, 0};
        ClientToScreen(dialog_, &origin);
        client = RECT{origin.x, origin.y, 0, 0};
    });
    KeepTicking();
    // Close, the second item, is the dialog's cancel.
    EXPECT_EQ(Run(1), IDCANCEL);
    EXPECT_EQ(Only("syscommand"), (std::vector<std::string>{"syscommand F100", "syscommand F060"}));
    EXPECT_EQ(selections, (std::vector<int>{0, 1}));
    EXPECT_EQ((std::vector<int>{popup.left, popup.top}), (std::vector<int>{client.left, client.top}));
    EXPECT_EQ(filterCodes, (std::vector<int16_t>{MSGF_DIALOGBOX, MSGF_MENU}));
}

TEST_F(SystemMenu, AGreyedItemShowsGreyedAndIsNeverChosen) {
    Start(
        "key alt+SPACE\nkey DOWN\nwait 100\nkey RETURN\nkey C\nclick 200 200\nwait 100\n"
        "key ESCAPE\nwait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP)})});
    grayClose_ = true;
    RecordSystemCommands();
    std::string dump;
    int greyPixels = 0, blackPixels = 0;
    Watch([&](const MSG& m) {
        const HWND open = w16::user::OpenMenuPopup();
        if (!open || m.message != WM_TIMER || !dump.empty()) return;
        UpdateWindow(open);
        dump = w16::user::DescribeWindowTree();
        // The Close item, the second: its text in grey on the highlight, none in black.
        RECT r;
        GetWindowRect(open, &r);
        const w16::display::Canvas& screen = Display().Screen();
        for (int y = r.top + 1 + 20; y < r.top + 1 + 40; ++y)
            for (int x = r.left + 1; x < r.right - 1; ++x) {
                const uint32_t p = screen.Pixel(x, y);
                greyPixels += p == 0x808080;
                blackPixels += p == 0x000000;
            }
    });
    KeepTicking();
    EXPECT_EQ(Run(1), IDCANCEL);
    // Enter, its letter and the click outside left it: only Esc, the dialog's own, cancelled.
    EXPECT_EQ(Only("syscommand"), (std::vector<std::string>{"syscommand F100"}));
    EXPECT_GT(greyPixels, 20);
    EXPECT_EQ(blackPixels, 0);
    EXPECT_NE(dump.find("{\"command\": 61536, \"text\": \"閉じる(C)\", \"grayed\": true}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"selected\": 1"), std::string::npos);
}

TEST_F(SystemMenu, TheCopyToChangeAndTheStandardMenuBack) {
    Start("");
    const HWND plain = Popup(0, 0, 100, 100);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), 0);  // no WS_SYSMENU, no system menu
    const HWND w = CreateWindow("Recording", "w", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 200, 100, 0, 0,
                                w16::kProgramInstance, nullptr);
    const HMENU copy = GetSystemMenu(w, FALSE);
    ASSERT_NE(copy, 0);
    EXPECT_EQ(GetSystemMenu(w, FALSE), copy);
    EXPECT_EQ(EnableMenuItem(copy, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(copy, 1, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(copy, SC_MOVE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(copy, 0x1234, MF_BYCOMMAND), -1);
    EXPECT_EQ(EnableMenuItem(copy, 2, MF_BYPOSITION), -1);
    EXPECT_TRUE(w16::user::SystemMenuOf(w).items[0].Grayed());
    // Back to the standard menu: the copy is gone and the items are as they were.
    EXPECT_EQ(GetSystemMenu(w, TRUE), 0);
    EXPECT_EQ(EnableMenuItem(copy, SC_MOVE, MF_BYCOMMAND), -1);
    EXPECT_FALSE(w16::user::SystemMenuOf(w).items[0].Grayed());
    EXPECT_EQ(EnableMenuItem(GetSystemMenu(w, FALSE), SC_MOVE, MF_BYCOMMAND), MF_ENABLED);
}

// The dialog's window is at 36, 27: its frame is 4 pixels wide, its caption bar below reaches to y 49, with
// the menu box at its left; the menu opens at the client area, from 40, 50.
TEST_F(SystemMenu, TheWindowMovesByItsCaptionOrByTheMoveItemAndEscPutsItBack) {
    struct Case {
        const char* input;
        int dx, dy;
        std::vector<int16_t> codes;
    } cases[] = {
        // Pressed on the caption, dragged, released.
        {"move 100 40\ndown left\nmove 130 60\nmove 160 80\nup left",
         60,
         40,
         {MSGF_DIALOGBOX, MSGF_MOVE, MSGF_DIALOGBOX}},
        // The menu box clicked, then Move: the arrow keys move it, a key at a time.
        {"click 45 40\nclick 60 60\nkey RIGHT\nkey RIGHT\nkey DOWN\nkey RETURN",
         16,
         8,
         {MSGF_DIALOGBOX, MSGF_MENU, MSGF_MOVE, MSGF_DIALOGBOX}},
        {"key alt+SPACE\nkey M\nkey LEFT\nkey UP\nkey ESCAPE",
         0,
         0,
         {MSGF_DIALOGBOX, MSGF_MENU, MSGF_MOVE, MSGF_DIALOGBOX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Start(std::string(c.input) + "\nwait 100\nkey ESCAPE\nwait 100\nquit\n");
        Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP)})});
        RECT before{}, after{};
        onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
            if (message == WM_INITDIALOG) GetWindowRect(dialog, &before);
            if (message == WM_COMMAND && wParam == IDCANCEL) GetWindowRect(dialog, &after);
            return false;
        };
        Watch(nullptr);
        const HWND owner = Popup(20, 30, 400, 300);
        EXPECT_EQ(Run(1, owner), IDCANCEL);
        EXPECT_EQ(after.left - before.left, c.dx);
        EXPECT_EQ(after.top - before.top, c.dy);
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        EXPECT_EQ(filterCodes, c.codes);
        TearDown();
    }
}

}  // namespace
}  // namespace usertest
