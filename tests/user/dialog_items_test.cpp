// The dialog item calls on a dialog's controls: texts cut to whole characters, numbers, check states, and the
// calls on a control that is not there.
#include <cstring>

#include "dialog_fixture.h"

namespace usertest {
namespace {

class DialogItems : public DialogTest {
protected:
    // Runs a dialog with an edit control 101 and a check box 108, calls `check` from its WM_INITDIALOG and ends.
    void With(const std::function<void(HWND)>& check) {
        Start("wait 100\nquit\n");
        Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP),
                           Control("TestButton", 108, "box", BS_AUTOCHECKBOX | WS_TABSTOP)})});
        onDialogMessage = [&check](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
            if (message != WM_INITDIALOG) return false;
            check(dialog);
            EndDialog(dialog, 1);
            return false;
        };
        ASSERT_EQ(Run(1), 1);
    }
};

TEST_F(DialogItems, TextIsCutToTheBufferInWholeCharacters) {
    With([](HWND dialog) {
        // 40 double-byte characters: a 79-byte cut keeps 39 of them, 78 bytes.
        std::string text;
        for (int i = 0; i < 40; ++i) text += "\x82\xA0";
        SetDlgItemText(dialog, 101, text.c_str());
        char buffer[80];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetDlgItemText(dialog, 101, buffer, 80), 78);
        EXPECT_EQ(std::string(buffer), text.substr(0, 78));
        EXPECT_EQ(GetWindowText(GetDlgItem(dialog, 101), buffer, 80), 78);  // the window text alike
        // A buffer of one byte holds the empty text, one of none is left alone; no control, no text.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetDlgItemText(dialog, 101, buffer, 1), 0);
        EXPECT_EQ(buffer[0], '\0');
        buffer[0] = 'x';
        EXPECT_EQ(GetDlgItemText(dialog, 101, buffer, 0), 0);
        EXPECT_EQ(buffer[0], 'x');
        EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, 80), 0);
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(GetDlgItem(dialog, 999), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, 999, WM_GETTEXTLENGTH, 0, 0), 0);
    });
}

TEST_F(DialogItems, NumbersGoInAndComeOutSignedOrUnsigned) {
    With([](HWND dialog) {
        struct Case {
            const char* text;
            BOOL isSigned;
            UINT value;
            BOOL translated;
        } cases[] = {
            {"  42", FALSE, 42, TRUE},     {"-3", TRUE, 65533, TRUE},  {"-3", FALSE, 0, FALSE},
            {"65535", FALSE, 65535, TRUE}, {"65536", FALSE, 0, FALSE}, {"32768", TRUE, 0, FALSE},
            {"12x", FALSE, 0, FALSE},      {"", TRUE, 0, FALSE},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            SetDlgItemText(dialog, 101, c.text);
            BOOL translated = 2;
            EXPECT_EQ(GetDlgItemInt(dialog, 101, &translated, c.isSigned), c.value);
            EXPECT_EQ(translated, c.translated);
            EXPECT_EQ(GetDlgItemInt(dialog, 101, nullptr, c.isSigned), c.value);
        }
        char buffer[16];
        SetDlgItemInt(dialog, 101, 65533, TRUE);
        GetDlgItemText(dialog, 101, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "-3");
        SetDlgItemInt(dialog, 101, 65533, FALSE);
        GetDlgItemText(dialog, 101, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "65533");
        BOOL translated = TRUE;
        EXPECT_EQ(GetDlgItemInt(dialog, 999, &translated, FALSE), 0u);
        EXPECT_FALSE(translated);
    });
}

TEST_F(DialogItems, CheckBoxesBySetAndAsk) {
    With([](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, 108), 0u);
        EXPECT_TRUE(CheckDlgButton(dialog, 108, 1));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 108), 1u);
        EXPECT_FALSE(CheckDlgButton(dialog, 999, 1));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 999), 0u);
    });
}

}  // namespace
}  // namespace usertest
