// The dialog keyboard: the tab order and its wrapping past greyed and hidden controls, the arrows inside a
// group, Enter and Esc, the shortcuts with Alt and alone, and the focus leaving a control that is disabled.
#include "dialog_fixture.h"

namespace usertest {
namespace {

class DialogKeys : public DialogTest {};

// A dialog of the shapes the savers' dialogs have: labels with shortcuts before their fields, a group of
// buttons, a check box.
DialogTemplate Sample() {
    return Dialog({
        Control("TestStatic", 100, "\x1eN\x1fn:", SS_LEFT | WS_GROUP),  // the label of 101
        Control("TestEdit", 101, "", WS_TABSTOP),
        Control("TestStatic", 102, "x(\x1eH\x1fh):", SS_LEFT | WS_GROUP),  // the label of 103
        Control("TestEdit", 103, "", WS_TABSTOP | WS_DISABLED),
        Control("TestEdit", 104, "", WS_TABSTOP),
        Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
        Control("TestButton", IDCANCEL, "C", BS_PUSHBUTTON | WS_TABSTOP),
        Control("TestButton", 105, "hidden", BS_PUSHBUTTON | WS_TABSTOP),
        Control("TestButton", -1, "group", BS_GROUPBOX),
        Control("TestButton", 108, "(\x1eR\x1fr)", BS_AUTOCHECKBOX | WS_TABSTOP),
        Control("TestButton", 109, "\x1eS\x1fs", BS_PUSHBUTTON | WS_TABSTOP),
    });
}

TEST_F(DialogKeys, TabGoesRoundTheEnabledVisibleTabStopsAndShiftTabBack) {
    Start(
        "key TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\nkey TAB\n"
        "key shift+TAB\nkey shift+TAB\nkey ESCAPE\nwait 100\nquit\n");
    Resources({Sample()});
    onDialogMessage = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) ShowWindow(GetDlgItem(dialog, 105), SW_HIDE);
        return false;
    };
    EXPECT_EQ(Run(1), IDCANCEL);
    // 103 is greyed and 105 hidden: 101, 104, OK, Cancel, 108, 109, then round to 101; back to 109, 108.
    EXPECT_EQ(Only("focus"), (std::vector<std::string>{"focus 101", "focus 104", "focus 1", "focus 2", "focus 108",
                                                       "focus 109", "focus 101", "focus 109", "focus 108"}));
    // An edit control that gets the focus from the dialog has its whole text selected.
    EXPECT_EQ(Only("setsel"), (std::vector<std::string>{"setsel 101", "setsel 104", "setsel 101"}));
}

TEST_F(DialogKeys, ArrowsGoRoundTheGroupPastStaticsAndGreyedControls) {
    Start("key TAB\nkey TAB\nkey RIGHT\nkey DOWN\nkey DOWN\nkey DOWN\nkey UP\nkey LEFT\nkey ESCAPE\nwait 100\nquit\n");
    Resources({Sample()});
    onDialogMessage = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) EnableWindow(GetDlgItem(dialog, 109), FALSE);
        return false;
    };
    EXPECT_EQ(Run(1), IDCANCEL);
    // The group that OK begins: Cancel, 105, the group box left out, 108, the greyed 109 left out, round to OK.
    EXPECT_EQ(Only("focus"), (std::vector<std::string>{"focus 101", "focus 104", "focus 1", "focus 2", "focus 105",
                                                       "focus 108", "focus 1", "focus 108", "focus 105"}));
}

TEST_F(DialogKeys, EnterClicksTheFocusedPushButtonOrTheDefaultOneAndEscCancels) {
    struct Case {
        const char* keys;
        bool okGreyed;
        std::vector<std::string> commands;
    } cases[] = {
        {"key RETURN", false, {"command 1"}},                             // from the edit: the default button
        {"key TAB\nkey TAB\nkey TAB\nkey RETURN", false, {"command 2"}},  // the focused push button
        {"key RETURN\nkey ESCAPE", true, {"command 2"}},                  // a greyed default takes no Enter
        {"key ctrl+ESCAPE\nkey ESCAPE", false, {"command 2"}},            // Ctrl+Esc is the system's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(std::string(c.keys) + "\nwait 100\nquit\n");
        Resources({Sample()});
        onDialogMessage = [&c](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
            if (message == WM_INITDIALOG && c.okGreyed) EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
            return false;
        };
        Run(1);
        EXPECT_EQ(Only("command"), c.commands);
        TearDown();
    }
}

TEST_F(DialogKeys, AShortcutActsOnItsControl) {
    struct Case {
        const char* keys;
        std::vector<std::string> log;
    } cases[] = {
        // A label's shortcut moves the focus to the next tab stop after it, whose text is selected ...
        {"key alt+N", {"focus 101", "setsel 101"}},
        // ... past the greyed field after label 102, to the next enabled tab stop.
        {"key alt+H", {"focus 104", "setsel 104"}},
        // A check box is focused and clicked, which flips it; a push button is clicked where the focus is.
        {"key alt+R", {"focus 108", "click 108", "checked 1", "command 108"}},
        {"key alt+S", {"click 109", "command 109"}},
        // Without Alt the letter acts only while the focused control takes no characters.
        {"type s", {"click 109", "command 109"}},
        {"key shift+TAB\ntype r", {"focus 104", "setsel 104"}},
        // The second byte of a double-byte character is no letter: "ゴ" is 0x83 0x53, and 0x53 is "S".
        {"type ゴ", {}},
        {"key alt+Q", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // From the OK button: 101 first, then two Tabs.
        Start(std::string("key TAB\nkey TAB\n") + c.keys + "\nwait 100\nkey ESCAPE\nwait 100\nquit\n");
        Resources({Sample()});
        onDialogMessage = [](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
            if (message == WM_COMMAND && wParam == 108)
                dialogLog.push_back("checked " + std::to_string(IsDlgButtonChecked(dialog, 108)));
            return false;
        };
        EXPECT_EQ(Run(1), IDCANCEL);
        const std::vector<std::string> start{"focus 101", "setsel 101", "focus 104", "setsel 104", "focus 1"};
        ASSERT_GE(dialogLog.size(), start.size() + 1);
        EXPECT_EQ(std::vector<std::string>(dialogLog.begin(), dialogLog.begin() + 5), start);
        EXPECT_EQ(std::vector<std::string>(dialogLog.begin() + 5, dialogLog.end() - 1), c.log);
        TearDown();
    }
}

TEST_F(DialogKeys, AControlThatIsDisabledGivesTheFocusToTheNextTabStop) {
    Start("wait 100\nquit\n");
    Resources({Sample()});
    std::string focusAfter;
    onDialogMessage = [&focusAfter](HWND dialog, UINT message, WPARAM, LPARAM, BOOL& result) {
        if (message != WM_INITDIALOG) return false;
        SetFocus(GetDlgItem(dialog, 104));
        EnableWindow(GetDlgItem(dialog, 104), FALSE);
        focusAfter = Id(GetFocus());
        EndDialog(dialog, 1);
        result = FALSE;
        return true;
    };
    EXPECT_EQ(Run(1), 1);
    EXPECT_EQ(focusAfter, "1");
}

}  // namespace
}  // namespace usertest
