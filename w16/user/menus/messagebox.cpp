// MessageBox: a dialog laid out in memory round its text (wrapped to at most five eighths of the screen's
// width), with the icon at its left and the buttons in a row beneath, centred on the screen, and run by the
// dialog manager with MSGF_MESSAGEBOX. Enter and Space click the focused button (the first), Esc and Close
// cancel, which in a box without a Cancel button is OK.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/say.h"
#include "w16/user/controls/word_wrap.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/metrics.h"
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

// Pixels, each a whole number of dialog units.
using metrics::kDialogUnit;
constexpr int kMargin = 8 * kDialogUnit;
constexpr int kButtonWidth = 40 * kDialogUnit;
constexpr int kButtonHeight = metrics::kPushButtonHeight;
constexpr int kButtonGap = 8 * kDialogUnit;
constexpr int kMinimumTextWidth = 128;
constexpr uint16_t kIconId = 20;
constexpr uint16_t kTextId = 0xFFFF;

struct Box {
    LPCSTR icon = nullptr;  // a system icon, or none
    bool hasCancel = false;
};
std::map<HWND, Box> boxes;
Box starting;  // the box being made, until its WM_INITDIALOG

LPCSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return IDI_HAND;
        case MB_ICONQUESTION: return IDI_QUESTION;
        case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
        case MB_ICONASTERISK: return IDI_ASTERISK;
        default: return nullptr;
    }
}

// The pixels of whole dialog units that hold `pixels`, and the dialog units of whole-unit pixels.
int WholeUnits(int pixels) { return (pixels + kDialogUnit - 1) / kDialogUnit * kDialogUnit; }

using font::TextWidth;

int16_t Units(int pixels) { return static_cast<int16_t>(pixels / kDialogUnit); }

// A control of the box, placed in pixels.
dialog::ControlTemplate Control(const char* cls, uint16_t id, std::string text, uint32_t style, int x, int y, int cx,
                                int cy) {
    return dialog::TextControl(cls, id, std::move(text), style, Units(x), Units(y), Units(cx), Units(cy));
}

dialog::DialogTemplate Layout(std::string_view text, std::string caption, const Box& box) {
    const Rect screen = ScreenBounds();
    const int iconSpace = box.icon ? metrics::kIcon + kMargin : 0;
    const int wrapWidth = std::max(kMinimumTextWidth, (screen.right - screen.left) * 5 / 8 - 2 * kMargin - iconSpace);
    const std::vector<WrappedLine> lines = WrapText(text, wrapWidth, [](std::string_view c) { return TextWidth(c); });
    int textWidth = 0;
    for (const WrappedLine& line : lines) textWidth = std::max(textWidth, line.width);
    textWidth = WholeUnits(std::max(textWidth, 1));
    const int textHeight = static_cast<int>(lines.size()) * font::kCellHeight;

    const int textX = kMargin + iconSpace;
    const int iconHeight = box.icon ? metrics::kIcon : 0;
    const int textY = kMargin + WholeUnits(std::max(0, (iconHeight - textHeight) / 2));
    const int buttons = box.hasCancel ? 2 : 1;
    const int rowWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
    const int captionWidth = TextWidth(caption) + metrics::kSystemMenuBox + kMargin;
    const int width = WholeUnits(std::max({textX + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth}));
    const int rowY = std::max(textY + textHeight, kMargin + iconHeight) + kMargin;
    const int height = rowY + kButtonHeight + kMargin;

    dialog::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.cx = Units(width);
    t.cy = Units(height);
    t.caption = std::move(caption);
    if (box.icon)
        t.controls.push_back(Control("static", kIconId, "", SS_ICON, kMargin, kMargin, metrics::kIcon, metrics::kIcon));
    t.controls.push_back(Control("static", kTextId, std::string(text), SS_LEFT | SS_NOPREFIX | WS_GROUP, textX, textY,
                                 textWidth, textHeight));
    int x = (width - rowWidth) / 2 / kDialogUnit * kDialogUnit;
    t.controls.push_back(
        Control("button", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, x, rowY, kButtonWidth, kButtonHeight));
    if (box.hasCancel) {
        x += kButtonWidth + kButtonGap;
        t.controls.push_back(Control("button", IDCANCEL, cp932::FromUtf8("ｷｬﾝｾﾙ"), BS_PUSHBUTTON | WS_TABSTOP, x, rowY,
                                     kButtonWidth, kButtonHeight));
    }
    return t;
}

void Centre(HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    const Rect screen = ScreenBounds();
    const int width = r.right - r.left, height = r.bottom - r.top;
    MoveWindow(dialog, static_cast<int16_t>((screen.right - width) / 2),
               static_cast<int16_t>((screen.bottom - height) / 2), static_cast<int16_t>(width),
               static_cast<int16_t>(height), FALSE);
}

BOOL MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const Box& box = boxes[dialog] = starting;
            if (box.icon) SendDlgItemMessage(dialog, kIconId, STM_SETICON, LoadIcon(0, box.icon), 0);
            Centre(dialog);
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK || wParam == IDCANCEL) {
                EndDialog(dialog, wParam == IDCANCEL && !boxes[dialog].hasCancel ? IDOK : static_cast<int16_t>(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_NCDESTROY: boxes.erase(dialog); return FALSE;
        default: return FALSE;
    }
}

}  // namespace

}  // namespace w16::user

using namespace w16::user;

int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (owner && !IsWindow(owner)) return 0;
    Box box;
    box.icon = IconOf(type);
    box.hasCancel = (type & MB_TYPEMASK) == MB_OKCANCEL;
    const w16::dialog::DialogTemplate t =
        Layout(text ? text : "", caption ? std::string(caption) : w16::cp932::FromUtf8("エラー"), box);
    starting = box;
    std::string error;
    const HWND dialog = CreateDialogWindow(t, w16::kProgramInstance, owner, MessageBoxProc, error);
    if (!dialog) {
        w16::Say("message box: %s", error.c_str());
        return 0;
    }
    return RunModalDialog(dialog, MSGF_MESSAGEBOX);
}
