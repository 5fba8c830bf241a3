// The window dump: the windows and the screen as the headless display's `windows` command writes them.
#include "user_fixture.h"

#include "w16/user/describe.h"

namespace usertest {
namespace {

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
    EXPECT_NE(json.find("\"visible\": false}"), std::string::npos);  // the cursor
    EXPECT_NE(json.find("\"cursor\": {\"x\": 320, \"y\": 240"), std::string::npos);
}

}  // namespace
}  // namespace usertest
