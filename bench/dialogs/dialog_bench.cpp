// A dialog's cost, as a program meets it: DialogBox decodes the template and makes the frame and the controls,
// the procedure sets the icon and centres the dialog, the dialog shows, every window of it paints, the screen
// is presented; then EndDialog, and the dialog goes and its owner paints again where it stood.
#include <benchmark/benchmark.h>

#include <w16/w16.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "full_screen.h"
#include "w16/display/headless/headless.h"
#include "w16/formats/dialog_format.h"
#include "w16/kernel/cp932.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"
#include "w16/user/core/desktop.h"

namespace {

using w16::cp932::FromUtf8;
using w16::dialog::TextControl;

constexpr UINT kShown = WM_USER + 100;

// The unlock prompt's template, encoded as the resource compiler encodes it, as the program's dialog 2001.
void RegisterPrompt() {
    static std::vector<uint8_t> bytes;
    static w16::resources::Entry entry;
    static w16::resources::Table table;
    w16::dialog::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 50;
    t.y = 40;
    t.cx = 185;
    t.cy = 96;
    t.caption = FromUtf8("<トヴァラ>");
    t.controls = {
        TextControl("static", 0xFFFF,
                    FromUtf8("このスクリーン セーバーはパスワードによりプロテクトされています。Windows画面に戻るには、"
                             "このスクリーン セーバーのパスワードを入力しなければなりません。"),
                    SS_LEFT | WS_GROUP, 36, 5, 145, 42),
        TextControl("static", 103, FromUtf8("パスワード:"), SS_LEFT | WS_GROUP, 36, 58, 45, 8),
        TextControl("edit", 107, "", ES_PASSWORD | ES_LEFT | WS_BORDER | WS_TABSTOP, 85, 55, 80, 14),
        TextControl("button", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 47, 76, 40, 14),
        TextControl("button", IDCANCEL, FromUtf8("ｷｬﾝｾﾙ"), BS_PUSHBUTTON | WS_TABSTOP, 110, 76, 40, 14),
        TextControl("static", 108, "", SS_ICON, 8, 3, 32, 32),
    };
    bytes = w16::dialog::Encode(t);
    bytes.push_back(0);
    entry = {w16::resources::kTypeDialog, 2001, nullptr, bytes.data(), static_cast<uint32_t>(bytes.size() - 1)};
    table = {"BENCH", "", nullptr, 0, &entry, 1};
    w16::resources::Register(&table);
}

// Every window that needs it paints, and the screen is presented.
void PaintAndPresent() {
    MSG m;
    while (PeekMessage(&m, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&m);
    Screen().Wait(Screen().Now());
}

// What the program's own loop takes after the dialog: the mouse moves that a window appearing or going under
// the cursor brings, and the owner's painting.
void Settle() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    Screen().Wait(Screen().Now());
}

// What the unlock prompt does as it initialises, then, once shown and painted, its end.
BOOL PromptProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            SendDlgItemMessage(dialog, 108, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
            RECT r;
            GetWindowRect(dialog, &r);
            MoveWindow(dialog, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2 + (r.left - r.right) / 2),
                       static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2 + (r.top - r.bottom) / 2),
                       static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top), FALSE);
            PostMessage(GetDlgItem(dialog, 107), EM_LIMITTEXT, 20, 0);
            ShowWindow(dialog, SW_SHOWNORMAL);
            EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
            PostMessage(dialog, kShown, 0, 0);
            return TRUE;
        }
        case kShown:
            PaintAndPresent();
            GetSystemMenu(dialog, TRUE);
            EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
    }
}

// The saver's window beneath: black, topmost, the whole screen.
HWND Saver() {
    Screen();
    static const HWND saver = [] {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.hInstance = w16::kProgramInstance;
        c.hbrBackground = GetStockObject(BLACK_BRUSH);
        c.lpszClassName = "DialogBenchSaver";
        RegisterClass(&c);
        const HWND w = CreateWindowEx(WS_EX_TOPMOST, "DialogBenchSaver", "", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, 0,
                                      0, w16::kProgramInstance, nullptr);
        PaintAndPresent();
        return w;
    }();
    return saver;
}

void BM_PromptComesUpAndGoes(benchmark::State& state) {
    const HWND saver = Saver();
    RegisterPrompt();
    for (auto _ : state) {
        if (DialogBox(w16::kProgramInstance, MAKEINTRESOURCE(2001), saver, PromptProc) != 0)
            state.SkipWithError("no prompt");
        Settle();
    }
}
BENCHMARK(BM_PromptComesUpAndGoes);

}  // namespace
