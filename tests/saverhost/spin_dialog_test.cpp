// The spin-arrow control in a dialog, as a configuration dialog would use it: the dialog makes the control's
// width odd as it opens, and each scroll code steps the number in the field beside it with StepSpinValue,
// from whatever the field holds, typed numbers included.
#include "spin_fixture.h"

#include <string>
#include <vector>

namespace spintest {
namespace {

constexpr int16_t kSpinDialog = 300;
constexpr int16_t kNumberField = 301;
constexpr int16_t kArrow = 302;

struct Step {
    WORD code;
    std::string field;  // the field's text once the code has stepped it

    bool operator==(const Step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Step& s) { return out << "{" << s.code << ", " << s.field << "}"; }

std::vector<Step> steps;
RECT arrowAtStart;  // the control's screen rectangle as the template made it
RECT arrowOpened;   // and once the dialog has opened

BOOL SpinDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    char text[8];

    switch (message) {
        case WM_INITDIALOG:
            GetWindowRect(GetDlgItem(dialog, kArrow), &arrowAtStart);
            MakeArrowWidthOdd(GetDlgItem(dialog, kArrow));
            GetWindowRect(GetDlgItem(dialog, kArrow), &arrowOpened);
            SetDlgItemInt(dialog, kNumberField, (UINT)spinValue, TRUE);
            return TRUE;
        case WM_VSCROLL:
            spinValue = StepSpinValue(wParam, (int16_t)GetDlgItemInt(dialog, kNumberField, NULL, TRUE), &spinSteps);
            SetDlgItemInt(dialog, kNumberField, (UINT)spinValue, TRUE);
            GetDlgItemText(dialog, kNumberField, text, sizeof text);
            steps.push_back({wParam, text});
            return TRUE;
        case WM_COMMAND:
            if (wParam == IDOK) EndDialog(dialog, spinValue);
            return TRUE;
    }
    return FALSE;
}

class SpinDialog : public SpinArrowTest {};

// Dialog units are 2 x 2 pixels: the dialog's client area at 50, 50 from the screen's corner, the control at
// 42, 8 in it, 32 pixels tall.
constexpr int kArrowLeft = 100 + 84;
constexpr int kArrowTop = 100 + 16;
#define AT(dx, dy) (std::to_string(kArrowLeft + (dx)) + " " + std::to_string(kArrowTop + (dy)))

TEST_F(SpinDialog, TheArrowStepsTheNumberInTheFieldBesideIt) {
    steps.clear();
    // From 42: a click on the upper half and one on the lower; 98 typed over the field's text, then three
    // clicks on the upper half, the last one past the maximum of 100; OK.
    OpenScreen("click " + AT(8, 5) + "\nclick " + AT(8, 26) + "\nkey END\nkey shift+HOME\ntype 98\nclick " + AT(8, 5) +
               "\nclick " + AT(8, 5) + "\nclick " + AT(8, 5) + "\nkey RETURN\nwait 100\nquit\n");
    const int16_t result = DialogBox(hostInstance, MAKEINTRESOURCE(kSpinDialog), 0, SpinDialogProc);

    EXPECT_EQ(arrowAtStart.left, kArrowLeft);
    EXPECT_EQ(arrowAtStart.top, kArrowTop);
    EXPECT_EQ(arrowAtStart.right - arrowAtStart.left, 16);
    EXPECT_EQ(arrowOpened.right - arrowOpened.left, 17);
    EXPECT_EQ(arrowOpened.left, arrowAtStart.left);
    EXPECT_EQ(arrowOpened.bottom - arrowOpened.top, 32);

    const std::vector<Step> want = {
        {SB_LINEUP, "43"},    {SB_ENDSCROLL, "43"}, {SB_LINEDOWN, "42"},   {SB_ENDSCROLL, "42"}, {SB_LINEUP, "99"},
        {SB_ENDSCROLL, "99"}, {SB_LINEUP, "100"},   {SB_ENDSCROLL, "100"}, {SB_LINEUP, "100"},   {SB_ENDSCROLL, "100"},
    };
    EXPECT_EQ(steps, want);
    EXPECT_EQ(result, 100);
    ExpectIdle();
}

}  // namespace
}  // namespace spintest
