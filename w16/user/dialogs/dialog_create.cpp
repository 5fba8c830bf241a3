// A dialog made from its decoded template: the dialog class, the frame placed in dialog units, the controls
// in template order, the font, WM_INITDIALOG and the first focus.
#include <algorithm>
#include <string>

#include "w16/gdi/font.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/nonclient.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

using metrics::kDialogBaseUnits;

int16_t X(int units) { return static_cast<int16_t>(dialog::HorizontalUnitsToPixels(units, kDialogBaseUnits)); }
int16_t Y(int units) { return static_cast<int16_t>(dialog::VerticalUnitsToPixels(units, kDialogBaseUnits)); }

// The frame's rectangle on the screen: the template gives the client area, from the owner's client area (or
// the screen, for a dialog without owner or with DS_ABSALIGN), and the frame goes round it. A dialog that would
// reach past the screen's right or bottom edge is moved in, and then one past its left or top edge.
Rect FrameRect(const dialog::DialogTemplate& t, DWORD style, DWORD exStyle, HWND owner) {
    POINT origin{0, 0};
    if (owner && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &origin);
    const Insets in = NonClientInsets(style, exStyle);
    Rect r{origin.x + X(t.x) - in.left, origin.y + Y(t.y) - in.top, origin.x + X(t.x) + X(t.cx) + in.right,
           origin.y + Y(t.y) + Y(t.cy) + in.bottom};
    const Rect screen = ScreenBounds();
    const int dx = std::max(0, r.right - screen.right), dy = std::max(0, r.bottom - screen.bottom);
    r = Rect{r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
    const int ex = std::max(0, screen.left - r.left), ey = std::max(0, screen.top - r.top);
    return Rect{r.left + ex, r.top + ey, r.right + ex, r.bottom + ey};
}

// The window text of a control: its text, or the name of the resource it shows (an SS_ICON static's icon),
// "#" and the number for a numbered one, which LoadIcon takes as it is.
std::string ControlText(const dialog::ControlTemplate& c) {
    if (c.textKind != dialog::ControlTemplate::TextKind::kResourceNumber) return c.text;
    std::string number(1, '#');  // appended, not "#" + ..., which GCC 12 takes for an overlapping copy
    return number += std::to_string(c.resourceNumber);
}

}  // namespace

HWND CreateDialogWindow(const dialog::DialogTemplate& t, HINSTANCE instance, HWND owner, DLGPROC procedure,
                        std::string& error) {
    // A modal dialog is a top-level window; it is shown once it has initialised.
    const DWORD style = t.style & ~(WS_VISIBLE | WS_CHILD);
    const DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    const Rect frame = FrameRect(t, style, exStyle, owner);
    const HWND dialog =
        CreateWindowEx(exStyle, kDialogClass, t.caption.c_str(), style, static_cast<int16_t>(frame.left),
                       static_cast<int16_t>(frame.top), static_cast<int16_t>(frame.right - frame.left),
                       static_cast<int16_t>(frame.bottom - frame.top), owner, 0, instance, nullptr);
    if (!dialog) {
        error = "its window cannot be made";
        return 0;
    }
    AddDialog(dialog).procedure = procedure;

    const HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    if (t.style & DS_SETFONT) SendMessage(dialog, WM_SETFONT, font, FALSE);
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const dialog::ControlTemplate& c = t.controls[i];
        const HWND control = CreateWindowEx(0, c.className.c_str(), ControlText(c).c_str(), c.style | WS_CHILD, X(c.x),
                                            Y(c.y), X(c.cx), Y(c.cy), dialog, c.id, instance, nullptr);
        if (!control) {
            error = "control " + std::to_string(i + 1) + " (class '" + c.className + "', id " +
                    std::to_string(static_cast<int16_t>(c.id)) + ") cannot be made";
            DestroyWindow(dialog);
            return 0;
        }
        SendMessage(control, WM_SETFONT, font, FALSE);
    }

    // The default id is the template's default push button's, or IDOK.
    for (HWND control : Find(dialog)->children) {
        if (DialogCode(control) & DLGC_DEFPUSHBUTTON) {
            FindDialog(dialog)->defaultId = GetWindowWord(control, GWW_ID);
            break;
        }
    }

    const HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    const BOOL focusFirst = procedure(dialog, WM_INITDIALOG, first, 0);
    if (!IsWindow(dialog)) {
        error = "it was destroyed as it initialised";
        return 0;
    }
    if (focusFirst) GiveDialogFocus(dialog, GetNextDlgTabItem(dialog, 0, FALSE));
    return dialog;
}

}  // namespace w16::user
