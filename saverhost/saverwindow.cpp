// What every saver window does, whatever it draws: it hides the cursor, keeps the input method off while it
// runs, holds on to the activation, and closes on a key, a mouse button or a real mouse move, once the close
// gate allows it.
#include <w16/w16.h>

#include "host.h"

int16_t saverImeWasOn;
int16_t mouseBaselineSet;
POINT mouseBaseline;
int16_t closeGateBusy;

// How far, in pixels across and down together, the cursor may drift before the saver counts it as the user
// moving the mouse; a table knock or a jittery mouse should not end it.
#define MOUSE_SLACK 3

// Asks whether the saver may close and, if so, closes it. While the unlock prompt is up its own modal loop
// still hands input to the saver window; the busy flag keeps that input from starting a second gate, and
// after a yes it stays set so that nothing more is asked before the window is gone.
static LRESULT CloseGate(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (closeGateBusy)
        return 0;

    closeGateBusy = 1;
    if (VerifyUnlock(saverWindow)) {
        PostMessage(window, WM_CLOSE, 0, 0);
    } else {
        closeGateBusy = 0;
        SetFocus(window);
        // A refused mouse move starts afresh from where the cursor is now; a refused key or button keeps the
        // old baseline, so that moving the mouse away from it asks again.
        if (message == WM_MOUSEMOVE)
            mouseBaselineSet = 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

static int16_t Magnitude(int16_t value)
{
    return value < 0 ? (int16_t)-value : value;
}

// The cursor position always comes from the platform, not from the message: a deactivation carries none. The
// first move only takes the baseline, since the cursor may have been anywhere when the saver started. The
// sum is kept in 16 bits, as the position is.
static LRESULT MouseDistanceTest(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT now;
    int16_t distance;

    if (!mouseBaselineSet) {
        GetCursorPos(&mouseBaseline);
        mouseBaselineSet = 1;
        return DefWindowProc(window, message, wParam, lParam);
    }

    GetCursorPos(&now);
    distance = (int16_t)(Magnitude((int16_t)(now.x - mouseBaseline.x)) + Magnitude((int16_t)(now.y - mouseBaseline.y)));
    if (distance <= MOUSE_SLACK)
        return DefWindowProc(window, message, wParam, lParam);
    return CloseGate(window, message, wParam, lParam);
}

// Every button press moves the cursor by one pixel, so that the platform sees it move after the press: up
// and to the right, or up and to the left where it could go neither right nor down (the bottom-right
// corner of the screen).
static void NudgeCursor()
{
    POINT p;
    POINT q;

    GetCursorPos(&p);
    p.x = (int16_t)(p.x + 1);
    p.y = (int16_t)(p.y + 1);
    SetCursorPos(p.x, p.y);

    GetCursorPos(&q);
    if (q.x != p.x && q.y != p.y)
        p.x = (int16_t)(p.x - 2);
    p.y = (int16_t)(p.y - 2);
    SetCursorPos(p.x, p.y);
}

LRESULT DefaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The input method goes off for the whole system while the saver runs, so that a key press reaches
        // the saver instead of a conversion window.
        saverImeWasOn = WINNLSEnableIME(0, FALSE);
        break;

    case WM_DESTROY:
        if (saverImeWasOn)
            WINNLSEnableIME(0, TRUE);
        PostQuitMessage(0);
        break;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        // Losing the activation counts only when the mouse has moved with it.
        if (!wParam)
            return MouseDistanceTest(window, message, wParam, lParam);
        break;

    case WM_SETCURSOR:
        SetCursor(0);
        break;

    case WM_NCACTIVATE:
        // The saver keeps the activation until its own unlock prompt needs it.
        if (!wParam && !closeGateBusy)
            return 0;
        break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return CloseGate(window, message, wParam, lParam);

    case WM_SYSCOMMAND:
        // A running saver is neither started again nor closed behind the close gate's back.
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;

    case WM_MOUSEMOVE:
        return MouseDistanceTest(window, message, wParam, lParam);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        NudgeCursor();
        return CloseGate(window, message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}
