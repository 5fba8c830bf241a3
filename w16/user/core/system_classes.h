// The system's window classes: the standard controls, the dialog and the menu popup, there for every program
// without registration, and what the controls' window procedures share. A class that the program registers
// under one of their names takes its place for that program.
#pragma once

#include <w16/w16.h>

#include "w16/user/core/window.h"

namespace w16::user {

// The system class of that name, in any letter case, or null.
WindowClass* FindSystemClass(LPCSTR name);

// The controls' window procedures, each in the file of its control.
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A control's notification to its parent: WM_COMMAND with the control's id, its window and the code.
void NotifyParent(HWND control, WORD code);

// The state that a live control of that kind keeps, or null.
template <typename State>
State* StateOf(HWND control) {
    Window* w = FindLive(control);
    return w ? dynamic_cast<State*>(w->control.get()) : nullptr;
}

// A control's WM_PAINT: `draw`(dc, window, state, client rectangle) between BeginPaint and EndPaint.
template <typename State, typename Draw>
void PaintControl(HWND control, Draw draw) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(control, &ps);
    const Window* w = Find(control);
    const State* state = StateOf<State>(control);
    RECT r{};
    GetClientRect(control, &r);
    if (dc && w && state) draw(dc, *w, *state, r);
    EndPaint(control, &ps);
}

}  // namespace w16::user
