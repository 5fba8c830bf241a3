// The spin-arrow control: a small child window of class "cpArrow" that shows an upward and a downward arrow
// and reports a press on either half to its parent as a WM_VSCROLL scroll code, once at the press, again
// while the button is held, and an end code at the release; and the routine with which a parent turns such
// a code into a new value within its limits. Configuration dialogs may use them; neither saver does.
#include <w16/w16.h>

#include "host.h"

// The press in progress. There is one for all the controls of the class: the pressed control captures the
// mouse, so no other can be pressed until it lets go.
UINT pressedButton;
HWND notifyWindow;
RECT upperHalf;
RECT lowerHalf;
LPRECT highlightedHalf;
FARPROC repeatInstance;

static const char arrowClassName[] = "cpArrow";

// The picture is drawn in a square of 15 by 15 units stretched over the whole client area, whatever its
// size: the dividing line across the middle row of units, an arrow in each half.
#define ARROW_UNITS 15
#define DIVIDER_ROW 7

static const POINT upArrow[3] = { { 7, 1 }, { 3, 5 }, { 11, 5 } };
static const POINT downArrow[3] = { { 7, 13 }, { 3, 9 }, { 11, 9 } };

// The first repeat waits long enough for a quick click to end first; then the codes come quickly. The
// platform's timer ticks at about 55 ms, so the quick repeats come at that pace.
#define FIRST_REPEAT_DELAY 200
#define REPEAT_INTERVAL 50

// What a half is called as ArrowHitTest answers it.
#define UPPER_PART 0
#define LOWER_PART 1
#define NO_PART (-1)

static void PaintArrows(HWND control)
{
    PAINTSTRUCT ps;
    RECT client;
    HDC dc;
    HBRUSH faceBrush;
    HBRUSH arrowBrush;
    HPEN arrowPen;
    HGDIOBJ oldBrush;
    HGDIOBJ oldPen;

    dc = BeginPaint(control, &ps);
    GetClientRect(control, &client);

    // Without the face brush the class background, already erased, shows instead.
    faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    if (faceBrush) {
        FillRect(dc, &client, faceBrush);
        DeleteObject(faceBrush);
    }

    arrowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    oldBrush = SelectObject(dc, arrowBrush);

    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrg(dc, client.left, client.top);
    SetViewportExt(dc, (int16_t)(client.right - client.left), (int16_t)(client.bottom - client.top));
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, ARROW_UNITS, ARROW_UNITS);

    // The context's own pen draws the dividing line one pixel thick at any size.
    MoveTo(dc, 0, DIVIDER_ROW);
    LineTo(dc, ARROW_UNITS, DIVIDER_ROW);

    arrowPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    oldPen = SelectObject(dc, arrowPen);
    Polygon(dc, upArrow, 3);
    Polygon(dc, downArrow, 3);

    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(arrowPen);
    DeleteObject(arrowBrush);
    EndPaint(control, &ps);
}

static int16_t PointInHalf(const RECT* half, POINT p)
{
    return p.x >= half->left && p.x < half->right && p.y >= half->top && p.y < half->bottom;
}

// Where the cursor was when the message being handled was taken from the queue, in the halves taken at the
// press. The row between the halves belongs to neither, and neither does anything outside the control.
int16_t ArrowHitTest()
{
    DWORD pos;
    POINT p;

    pos = GetMessagePos();
    p.x = (int16_t)LOWORD(pos);
    p.y = (int16_t)HIWORD(pos);
    if (PointInHalf(&upperHalf, p))
        return UPPER_PART;
    if (PointInHalf(&lowerHalf, p))
        return LOWER_PART;
    return NO_PART;
}

// Inverts a half of the control, which a second call undoes. The inverted part is then marked valid, so
// that a repaint that is already due does not paint over the highlight.
void ToggleArrowHighlight(HWND control, LPRECT half)
{
    HDC dc;
    POINT topLeft;
    POINT bottomRight;
    RECT r;

    dc = GetDC(control);
    topLeft.x = half->left;
    topLeft.y = half->top;
    bottomRight.x = half->right;
    bottomRight.y = half->bottom;
    ScreenToClient(control, &topLeft);
    ScreenToClient(control, &bottomRight);
    r.left = topLeft.x;
    r.top = topLeft.y;
    r.right = bottomRight.x;
    r.bottom = bottomRight.y;
    InvertRect(dc, &r);
    ReleaseDC(control, dc);
    ValidateRect(control, &r);
}

static void HighlightHalf(HWND control, LPRECT half)
{
    ToggleArrowHighlight(control, half);
    highlightedHalf = half;
}

static void RemoveHighlight(HWND control)
{
    if (highlightedHalf) {
        ToggleArrowHighlight(control, highlightedHalf);
        highlightedHalf = NULL;
    }
}

// Every code goes to the parent taken at the press, with the control's identifier and handle, and has been
// handled when the sending returns.
static void SendArrowCode(HWND control, WORD code)
{
    SendMessage(notifyWindow, WM_VSCROLL, code, MAKELPARAM(GetWindowWord(control, GWW_ID), control));
}

// The code of a half for the button held: the line codes for the left button, the page codes for the right.
static WORD RepeatCode(int16_t part, UINT button)
{
    return (WORD)(part + (button == WM_RBUTTONDOWN ? SB_PAGEUP : SB_LINEUP));
}

static void PressArrow(HWND control, UINT button, WPARAM keys)
{
    RECT r;
    int16_t mid;
    int16_t part;

    // One press at a time, on this control or any other.
    if (pressedButton)
        return;

    pressedButton = button;
    SetCapture(control);
    notifyWindow = GetParent(control);

    // The row in the middle parts the halves; with an even height it is the upper of the two middle rows.
    GetWindowRect(control, &r);
    mid = (int16_t)((r.top + r.bottom) / 2);
    upperHalf = r;
    upperHalf.bottom = mid;
    lowerHalf = r;
    lowerHalf.top = (int16_t)(mid + 1);

    part = ArrowHitTest();
    if (part != NO_PART)
        HighlightHalf(control, part == UPPER_PART ? &upperHalf : &lowerHalf);

    // With Shift held a press jumps: the left button to the top or the bottom, the right one to a preset.
    // That is one step, so the end code follows at once and nothing repeats.
    if (keys & MK_SHIFT) {
        if (part != NO_PART)
            SendArrowCode(control, (WORD)(part + (button == WM_LBUTTONDOWN ? SB_TOP : SB_THUMBPOSITION)));
        SendArrowCode(control, SB_ENDSCROLL);
        return;
    }

    if (part != NO_PART)
        SendArrowCode(control, RepeatCode(part, button));
    // Without a callable instance there is no repeat, and the release sends no end code.
    repeatInstance = MakeProcInstance(PROCEDURE(ArrowRepeatProc), hostInstance);
    if (repeatInstance)
        SetTimer(control, GetWindowWord(control, GWW_ID), FIRST_REPEAT_DELAY, TIMERPROCEDURE(repeatInstance));
}

// The repeat follows the cursor: over a half it sends that half's code, anywhere else nothing, and it goes
// on for as long as the button is held.
void ArrowRepeatProc(HWND control, UINT, UINT timer, DWORD)
{
    int16_t part;

    part = ArrowHitTest();
    if (part != NO_PART)
        SendArrowCode(control, RepeatCode(part, pressedButton));
    // The parent may have let the press end while it handled the code (a message box of its own takes the
    // release); the repeat then stays stopped.
    if (repeatInstance)
        SetTimer(control, timer, REPEAT_INTERVAL, TIMERPROCEDURE(repeatInstance));
}

// While the button is held the highlight follows the cursor, also outside the control, since the control
// has the capture; nothing is sent.
static void FollowCursor(HWND control)
{
    int16_t part;
    LPRECT over;

    part = ArrowHitTest();
    over = NULL;
    if (part == UPPER_PART)
        over = &upperHalf;
    else if (part == LOWER_PART)
        over = &lowerHalf;
    if (over != highlightedHalf) {
        RemoveHighlight(control);
        if (over)
            HighlightHalf(control, over);
    }
}

// The release of the pressed button ends the press. A press that repeats ends with the end code; a Shift
// press sent its end code at the press. A parent that is itself being destroyed hears nothing more.
static void ReleaseArrow(HWND control)
{
    pressedButton = 0;
    ReleaseCapture();
    RemoveHighlight(control);
    if (repeatInstance) {
        if (IsWindow(notifyWindow))
            SendArrowCode(control, SB_ENDSCROLL);
        KillTimer(control, GetWindowWord(control, GWW_ID));
        FreeProcInstance(repeatInstance);
        repeatInstance = NULL;
    }
}

LRESULT ARROWCONTROLPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintArrows(control);
        return 0;

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        PressArrow(control, message, wParam);
        return 0;

    case WM_MOUSEMOVE:
        if (pressedButton)
            FollowCursor(control);
        return 0;

    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The other button's release, and any release without a press, change nothing.
        if (pressedButton && message == pressedButton + 1)
            ReleaseArrow(control);
        return 0;

    case WM_DESTROY:
        // A control destroyed while it is pressed (its dialog closed by a key with the button still down)
        // ends the press, or every spin-arrow control of the program would ignore presses from then on.
        if (pressedButton && GetCapture() == control)
            ReleaseArrow(control);
        break;
    }
    return DefWindowProc(control, message, wParam, lParam);
}

BOOL RegisterArrowControl(HINSTANCE instance)
{
    WNDCLASS wc;

    // No double clicks: a second quick press is a press of its own, with its own codes.
    wc.style = CS_VREDRAW | CS_HREDRAW;
    wc.lpfnWndProc = ARROWCONTROLPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = arrowClassName;
    return RegisterClass(&wc);
}

// In an odd width each arrow comes to a point one pixel wide on the middle column; in an even width the point
// is two pixels wide. A parent may widen the control by one pixel to the right before it shows it. Answers 1
// when the width was odd already.
int16_t MakeArrowWidthOdd(HWND control)
{
    RECT r;
    POINT topLeft;

    GetWindowRect(control, &r);
    if ((r.right - r.left) % 2)
        return 1;
    topLeft.x = r.left;
    topLeft.y = r.top;
    ScreenToClient(GetParent(control), &topLeft);
    MoveWindow(control, topLeft.x, topLeft.y, (int16_t)(r.right - r.left + 1), (int16_t)(r.bottom - r.top), FALSE);
    return 0;
}

// The sum is taken in 32 bits, so a step past the end of the 16-bit range is cut to the limit it passed
// instead of wrapping round to the other end. Codes the control never sends keep the value, as the end code
// does; the limits are tested all the same, the maximum first.
int16_t StepSpinValue(WORD code, int16_t value, SpinSteps* steps)
{
    LONG candidate;

    switch (code) {
    case SB_LINEUP:
        candidate = (LONG)value + steps->lineUp;
        break;
    case SB_LINEDOWN:
        candidate = (LONG)value + steps->lineDown;
        break;
    case SB_PAGEUP:
        candidate = (LONG)value + steps->pageUp;
        break;
    case SB_PAGEDOWN:
        candidate = (LONG)value + steps->pageDown;
        break;
    case SB_THUMBPOSITION:
        candidate = steps->upperPreset;
        break;
    case SB_THUMBTRACK:
        candidate = steps->lowerPreset;
        break;
    case SB_TOP:
        candidate = steps->maximum;
        break;
    case SB_BOTTOM:
        candidate = steps->minimum;
        break;
    default:
        candidate = value;
        break;
    }

    if (candidate > steps->maximum) {
        steps->status = SPIN_CUT_TO_MAXIMUM;
        return steps->maximum;
    }
    if (candidate < steps->minimum) {
        steps->status = SPIN_CUT_TO_MINIMUM;
        return steps->minimum;
    }
    steps->status = SPIN_WITHIN_LIMITS;
    return (int16_t)candidate;
}
