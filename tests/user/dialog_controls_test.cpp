// Dialogs of the platform's own controls, as the savers' dialogs are made: the password field's text replaced
// after the dialog gives it the focus, the shortcuts of a label and a check box, and the dump of both.
#include "dialog_fixture.h"

#include "w16/kernel/cp932.h"
#include "w16/user/core/describe.h"

namespace usertest {
namespace {

using w16::cp932::FromUtf8;

class DialogControls : public DialogTest {};

TEST_F(DialogControls, ThePasswordFieldsTextIsReplacedAfterTheDialogGivesItTheFocus) {
    Start("type abc\nkey TAB\nkey shift+TAB\ntype x\nkey RETURN\nwait 100\nquit\n");
    Resources(
        {Dialog({Control("static", 103, FromUtf8("パスワード:").c_str(), SS_LEFT | WS_GROUP, 36, 58, 45, 8),
                 Control("edit", 107, "", ES_PASSWORD | WS_BORDER | WS_TABSTOP, 85, 55, 80, 14),
                 Control("button", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 47, 76, 40, 14),
                 Control("button", IDCANCEL, FromUtf8("ｷｬﾝｾﾙ").c_str(), BS_PUSHBUTTON | WS_TABSTOP, 110, 76, 40, 14)},
                50, 40, 185, 96)});
    char typed[21] = {};
    std::string dump;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
        if (message == WM_COMMAND && wParam == IDOK) {
            GetDlgItemText(dialog, 107, typed, sizeof typed);
            dump = w16::user::DescribeWindowTree();
        }
        return false;
    };
    EXPECT_EQ(Run(1), IDOK);
    EXPECT_STREQ(typed, "x");
    EXPECT_NE(dump.find("\"text\": \"*\""), std::string::npos) << dump;  // the field's one star
    EXPECT_NE(dump.find("\"defaultId\": 1"), std::string::npos);
}

TEST_F(DialogControls, ALabelsShortcutGoesToItsFieldAndACheckBoxsFlipsIt) {
    Start("key alt+R\nwait 100\nkey alt+T\nwait 100\ntype r\nkey TAB\ntype r\nwait 100\nkey ESCAPE\nwait 100\nquit\n");
    Resources({Dialog({Control("static", 0, FromUtf8("時間の間隔 (\x1eT\x1fｶ):").c_str(), SS_LEFT, 5, 33, 62, 12),
                       Control("edit", 101, "", WS_BORDER | WS_TABSTOP, 75, 32, 40, 12),
                       Control("button", IDOK, "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 125, 6, 55, 14),
                       Control("button", 108, FromUtf8("プロテクト(\x1eR\x1fﾛ)").c_str(), BS_AUTOCHECKBOX | WS_TABSTOP,
                               9, 96, 165, 10)},
                      34, 32, 189, 130)});
    std::vector<std::string> seen;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, BOOL&) {
        if (message == WM_COMMAND && wParam == 108 && HIWORD(lParam) == BN_CLICKED)
            seen.push_back("108 " + std::to_string(IsDlgButtonChecked(dialog, 108)) + " focus " + Id(GetFocus()));
        if (message == WM_COMMAND && wParam == IDCANCEL) {
            char text[8];
            GetDlgItemText(dialog, 101, text, sizeof text);
            seen.push_back(std::string("field ") + text);
        }
        return false;
    };
    EXPECT_EQ(Run(1), IDCANCEL);
    // Alt+R flips and focuses the check box; Alt+T goes to the field, where "r" is typed; from OK, "r" alone
    // flips the box back.
    EXPECT_EQ(seen, (std::vector<std::string>{"108 1 focus 108", "108 0 focus 108", "field r"}));
}

}  // namespace
}  // namespace usertest
