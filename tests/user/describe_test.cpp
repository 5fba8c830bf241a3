// The window dump: the windows and the screen as the headless display's `windows` command writes them.
#include "user_fixture.h"

#include "w16/user/core/describe.h"

namespace usertest {
namespace {

// Sets up a few windows, takes the dump as one JSON string and searches it for fragments. The
// spacing, and the order of keys within a fragment, therefore matter, while the rest of the dump
// may change without breaking a test.
class Dump : public UserTest {};

TEST_F(Dump, DumpDescribesWindowsAndScreen) {
    Start("");
    const HWND w = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    SetWindowText(w, "Title");
    SetCursor(0);
    const std::string json = w16::user::DescribeWindowTree();
    EXPECT_NE(json.find("\"class\": \"Recording\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"text\": \"Title\""), std::string::npos);
    EXPECT_NE(json.find("\"topmost\": true"), std::string::npos);
    EXPECT_NE(json.find("\"rect\": [0, 0, 640, 480]"), std::string::npos);
    EXPECT_NE(json.find("\"active\": " + std::to_string(w)), std::string::npos);
    // The closing brace is part of the match, so the key has to be the last in its object.
    EXPECT_NE(json.find("\"visible\": false}"), std::string::npos);  // the cursor
    EXPECT_NE(json.find("\"cursor\": {\"x\": 320, \"y\": 240"), std::string::npos);
}

TEST_F(Dump, APasswordFieldShowsItsStarsAndACheckBoxItsState) {
    Start("");
    const HWND w = Popup(0, 0, 640, 480);
    const auto child = [w](const char* cls, const char* text, DWORD style) {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, w, 1, w16::kProgramInstance,
                            nullptr);
    };
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one. In code page 932 the bytes 83 41 are one character, so these four bytes make three
    // characters and three stars, not four.
    child("edit",
          "a\x83\x41"
          "b",
          ES_PASSWORD);
    child("edit", "plain", 0);
    SendMessage(child("button", "box", BS_AUTOCHECKBOX), BM_SETCHECK, 1, 0);
    const std::string json = w16::user::DescribeWindowTree();
    EXPECT_NE(json.find("\"text\": \"***\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"text\": \"a"), std::string::npos) << "no password in the dump";
    EXPECT_NE(json.find("\"text\": \"plain\""), std::string::npos);
    // The style is matched as a decimal number directly after the text, which ties it to this box
    // and not to another child.
    EXPECT_NE(json.find("\"text\": \"box\", \"style\": " + std::to_string(WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX)),
              std::string::npos);
    EXPECT_NE(json.find("\"check\": 1"), std::string::npos);
}

}  // namespace
}  // namespace usertest
