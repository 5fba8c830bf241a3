// One keystroke in an edit field, as the message loop carries it out: the field's window procedure on
// WM_CHAR, then its WM_PAINT, then the display shown. Keystrokes alternate between a letter and Backspace, so
// that the field's text stays as it began.
#include <benchmark/benchmark.h>

#include <w16/w16.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "w16/display/headless/headless.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/user/core/desktop.h"

namespace {

w16::display::headless::Headless& Screen() {
    static std::unique_ptr<w16::display::headless::Headless> screen = [] {
        auto display = w16::display::headless::Create({});
        if (!display->Open(w16::display::Mode::Configure)) std::exit(1);
        w16::user::OpenDesktop(*display, w16::display::Mode::Configure);
        return display;
    }();
    return *screen;
}

void Settle() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

// A white window with one focused edit field of `style`, as wide as the prompt's (80 dialog units), holding
// `text`, its caret at the end.
HWND Field(DWORD style, const std::string& text) {
    Screen();
    static const bool registered = [] {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.hInstance = w16::kProgramInstance;
        c.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        c.lpszClassName = "KeystrokeBench";
        return RegisterClass(&c) != 0;
    }();
    if (!registered) std::exit(1);
    const HWND parent = CreateWindow("KeystrokeBench", "", WS_POPUP | WS_VISIBLE, 100, 100, 370, 192, 0, 0,
                                     w16::kProgramInstance, nullptr);
    const HWND field = CreateWindow("edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | style, 170, 110, 160, 28,
                                    parent, 107, w16::kProgramInstance, nullptr);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0xFFFE, 0xFFFE));
    Settle();
    Screen().Wait(Screen().Now());
    return field;
}

void Keystrokes(benchmark::State& state, HWND field) {
    uint64_t presented = Screen().PresentedRects();
    bool letter = true;
    for (auto _ : state) {
        SendMessage(field, WM_CHAR, letter ? 'a' : '\b', 1);
        Settle();
        Screen().Wait(Screen().Now());
        letter = !letter;
    }
    presented = Screen().PresentedRects() - presented;
    state.counters["rects presented"] =
        benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kAvgIterations);
    DestroyWindow(GetParent(field));
}

void BM_PasswordFieldKeystroke(benchmark::State& state) { Keystrokes(state, Field(ES_PASSWORD, "secret")); }
BENCHMARK(BM_PasswordFieldKeystroke);

void BM_LongScrollingFieldKeystroke(benchmark::State& state) {
    Keystrokes(state, Field(ES_AUTOHSCROLL, std::string(32000, 'x')));
}
BENCHMARK(BM_LongScrollingFieldKeystroke);

}  // namespace
