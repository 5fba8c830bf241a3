// MessageBox, with the platform's own controls: its text wrapped and the box sized round it and centred on the
// screen, its icon, its owner disabled while it runs, and the keys that end it.
#include "dialog_fixture.h"

namespace usertest {
namespace {

class MessageBoxes : public DialogTest {};

struct Seen {
    RECT box{}, text{}, button{};
    HICON icon = 0;
    bool ownerEnabled = true;
    HWND active = 0;
    std::string caption;
};

TEST_F(MessageBoxes, TheTextIsWrappedAndTheBoxSizedRoundItAndCentred) {
    Start("wait 100\nkey RETURN\nwait 100\nquit\n");
    const HWND owner = Popup(0, 0, 640, 480);
    Seen seen;
    Watch([&](const MSG&) {
        const HWND box = GetActiveWindow();
        if (box == owner || !box) return;
        GetWindowRect(box, &seen.box);
        GetWindowRect(GetDlgItem(box, -1), &seen.text);
        GetWindowRect(GetDlgItem(box, IDOK), &seen.button);
        const std::vector<HWND>& controls = w16::user::Find(box)->children;
        seen.icon = static_cast<HICON>(SendMessage(controls.front(), STM_GETICON, 0, 0));
        seen.ownerEnabled = IsWindowEnabled(owner);
        seen.caption = w16::user::TextOf(box);
    });
    // 60 double-byte characters, 960 pixels: more than five eighths of the screen's 640.
    std::string text;
    for (int i = 0; i < 60; ++i) text += "\x82\xA0";
    EXPECT_EQ(MessageBox(owner, text.c_str(), "Caption", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_EQ(seen.caption, "Caption");
    EXPECT_EQ(filterCodes, (std::vector<int16_t>{MSGF_MESSAGEBOX}));
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_EQ(seen.icon, LoadIcon(0, IDI_EXCLAMATION));
    // The lines are at most 400 - 2 x 16 margins - the icon and its gap wide, so three of them.
    const int textWidth = seen.text.right - seen.text.left, textHeight = seen.text.bottom - seen.text.top;
    EXPECT_LE(textWidth, 640 * 5 / 8);
    EXPECT_EQ(textWidth % 16, 0);
    EXPECT_EQ(textHeight, 3 * 16);
    // Centred on the screen, the text and the button inside it, the button below the text.
    EXPECT_NEAR(seen.box.left + seen.box.right, 640, 1);
    EXPECT_NEAR(seen.box.top + seen.box.bottom, 480, 1);
    EXPECT_LT(seen.text.right, seen.box.right);
    EXPECT_GT(seen.button.top, seen.text.bottom);
    EXPECT_NEAR(seen.button.left + seen.button.right, seen.box.left + seen.box.right, 1);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxes, EnterEscAndSpaceEndIt) {
    struct Case {
        const char* key;
        UINT type;
        int16_t answer;
    } cases[] = {
        {"RETURN", MB_OK, IDOK},
        {"ESCAPE", MB_OK, IDOK},
        {"SPACE", MB_OK, IDOK},
        {"alt+F4", MB_OK, IDOK},
        {"ESCAPE", MB_OKCANCEL, IDCANCEL},
        {"RETURN", MB_OKCANCEL, IDOK},
        {"TAB\nkey SPACE", MB_OKCANCEL, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.type == MB_OKCANCEL ? " in OK/Cancel" : " in OK"));
        Start(std::string("key ") + c.key + "\nwait 100\nquit\n");
        EXPECT_EQ(MessageBox(0, "text", nullptr, c.type | MB_ICONHAND), c.answer);
        EXPECT_TRUE(w16::user::TopLevelWindows().empty());
        TearDown();
    }
}

TEST_F(MessageBoxes, ABoxWhoseOwnerIsGoneDoesNotComeUp) {
    Start("");
    const HWND gone = Popup(0, 0, 10, 10);
    DestroyWindow(gone);
    EXPECT_EQ(MessageBox(gone, "text", "caption", MB_OK), 0);
    EXPECT_TRUE(w16::user::TopLevelWindows().empty());
}

}  // namespace
}  // namespace usertest
