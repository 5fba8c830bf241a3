// The dialog item calls: a control found by its id among the dialog's, and its text, number and check state.
#include <cstring>
#include <string>

#include "w16/kernel/cp932.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog_int.h"

using namespace w16::user;

HWND GetDlgItem(HWND dialog, int16_t id) {
    const Window* d = FindLive(dialog);
    if (!d) return 0;
    for (HWND control : d->children)
        if (const Window* c = FindLive(control); c && c->id == static_cast<WORD>(id)) return control;
    return 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text) {
    if (const HWND control = GetDlgItem(dialog, id)) SetWindowText(control, text);
}

int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t bufferSize) {
    if (!buffer || bufferSize <= 0) return 0;
    buffer[0] = '\0';
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    // The whole text first, then as much of it as fits in whole characters: a cut never keeps the first byte
    // of a double-byte character without its second.
    const std::string text = TextOf(control);
    const size_t n = w16::cp932::WholePrefix(text, static_cast<size_t>(bufferSize) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int16_t>(n);
}

void SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned) {
    SetDlgItemText(dialog, id, FormatDialogInt(value, isSigned != 0).c_str());
}

UINT GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return 0;
    const DialogInt number = ParseDialogInt(TextOf(control), isSigned != 0);
    if (translated) *translated = number.converted ? TRUE : FALSE;
    return number.value;
}

BOOL CheckDlgButton(HWND dialog, int16_t id, UINT check) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int16_t id) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}
