// The dialog manager's test bed: dialog templates registered as the program's resources, small control
// classes of the test suite that answer WM_GETDLGCODE as the platform's controls do, and a log of what the
// controls and the dialog procedure saw, so that a scripted run compares as a list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "user_fixture.h"
#include "w16/formats/dialog_format.h"
#include "w16/kernel/resources.h"

namespace usertest {

using w16::dialog::ControlTemplate;
using w16::dialog::DialogTemplate;

// "focus 101", "setsel 101", "command 1", "click 108": in the order they happened.
inline std::vector<std::string> dialogLog;
// The test's own handling of a dialog message, before the default one (record the command, end on IDOK
// and IDCANCEL); true with `result` when it handled the message.
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, BOOL&)> onDialogMessage;

// Called with every message that a modal loop takes, before anything else sees it, through a message-filter
// hook; and the filter codes that the hook was called with.
inline std::function<void(const MSG&)> watching;
inline std::vector<int16_t> filterCodes;

inline DWORD WatchingHook(int16_t code, WPARAM, LPARAM lParam) {
    if (filterCodes.empty() || filterCodes.back() != code) filterCodes.push_back(code);
    if (watching) watching(*reinterpret_cast<const MSG*>(lParam));
    return 0;
}

inline std::string Id(HWND control) { return std::to_string(static_cast<int16_t>(GetWindowWord(control, GWW_ID))); }

inline BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL result = FALSE;
    if (onDialogMessage && onDialogMessage(dialog, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_COMMAND:
            dialogLog.push_back("command " + std::to_string(static_cast<int16_t>(wParam)));
            if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dialog, static_cast<int16_t>(wParam));
            return TRUE;
        default: return FALSE;
    }
}

// A control of the test suite: "TestEdit" takes characters and arrows and has a selection, "TestStatic" is a
// static text, "TestButton" is a push button, a default push button, an automatic check box or a group box by
// its style, clicked by Space and BM_CLICK as the platform's buttons are. They answer WM_GETDLGCODE as the
// platform's controls do and log what the dialog manager asks of them.
inline std::map<HWND, WPARAM> testChecks;

inline LRESULT TestControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const std::string name = w16::user::Find(control)->windowClass->name;
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    const DWORD kind = style & 0x0F;
    const bool edit = name == "TestEdit", button = name == "TestButton";
    if (message == WM_GETDLGCODE) {
        if (edit) return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        if (!button || kind == BS_GROUPBOX) return DLGC_STATIC;
        if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    if (message == WM_SETFOCUS) dialogLog.push_back("focus " + Id(control));
    if (edit && message == EM_SETSEL) dialogLog.push_back("setsel " + Id(control));
    if (edit && message == WM_CHAR) {
        const char typed[2] = {static_cast<char>(wParam), 0};
        SetWindowText(control, (w16::user::TextOf(control) + typed).c_str());
    }
    if (button) {
        switch (message) {
            case BM_SETSTYLE:
                SetWindowLong(control, GWL_STYLE, static_cast<LONG>((style & ~0x0FUL) | (wParam & 0x0F)));
                return 0;
            case BM_GETCHECK: return testChecks[control];
            case BM_SETCHECK: testChecks[control] = wParam; return 0;
            case WM_KEYUP:
                if (wParam != VK_SPACE) break;
                [[fallthrough]];
            case BM_CLICK:
                dialogLog.push_back("click " + Id(control));
                if (kind == BS_AUTOCHECKBOX) testChecks[control] ^= 1;
                SendMessage(GetParent(control), WM_COMMAND, GetWindowWord(control, GWW_ID),
                            MAKELPARAM(control, BN_CLICKED));
                return 0;
            case WM_NCDESTROY: testChecks.erase(control); break;
            default: break;
        }
    }
    return DefWindowProc(control, message, wParam, lParam);
}

inline ControlTemplate Control(const char* cls, uint16_t id, const char* text, uint32_t style, int16_t x = 0,
                               int16_t y = 0, int16_t cx = 40, int16_t cy = 12) {
    return w16::dialog::TextControl(cls, id, text, style, x, y, cx, cy);
}

inline DialogTemplate Dialog(std::vector<ControlTemplate> controls, int16_t x = 10, int16_t y = 10, int16_t cx = 150,
                             int16_t cy = 80) {
    DialogTemplate d;
    d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    d.x = x;
    d.y = y;
    d.cx = cx;
    d.cy = cy;
    d.caption = "Test";
    d.controls = std::move(controls);
    return d;
}

class DialogTest : public UserTest {
protected:
    void SetUp() override {
        for (const char* cls : {"TestEdit", "TestStatic", "TestButton"}) {
            if (w16::user::FindClass(cls)) continue;
            WNDCLASS wc{};
            wc.lpfnWndProc = TestControlProc;
            wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = cls;
            ASSERT_TRUE(RegisterClass(&wc));
        }
    }

    void TearDown() override {
        if (hook_) UnhookWindowsHook(WH_MSGFILTER, hook_);
        hook_ = nullptr;
        watching = nullptr;
        filterCodes.clear();
        onDialogMessage = nullptr;
        dialogLog.clear();
        UserTest::TearDown();
        w16::resources::Register(nullptr);
    }

    // Makes `templates` the program's dialog resources, numbered from 1 in order, as the resource compiler
    // would have encoded them. A template given as bytes goes in as it is.
    void Resources(const std::vector<DialogTemplate>& templates) {
        std::vector<std::vector<uint8_t>> bytes;
        for (const DialogTemplate& t : templates) bytes.push_back(w16::dialog::Encode(t));
        RawResources(bytes);
    }
    void RawResources(const std::vector<std::vector<uint8_t>>& templates) {
        data_ = templates;
        entries_.clear();
        for (size_t i = 0; i < data_.size(); ++i) {
            data_[i].push_back(0);  // every resource's data ends with a NUL byte that its size leaves out
            entries_.push_back({w16::resources::kTypeDialog, static_cast<uint16_t>(i + 1), nullptr, data_[i].data(),
                                static_cast<uint32_t>(data_[i].size() - 1)});
        }
        table_ = {"TEST", "", nullptr, 0, entries_.data(), static_cast<uint32_t>(entries_.size())};
        w16::resources::Register(&table_);
    }

    void Watch(std::function<void(const MSG&)> watch) {
        watching = std::move(watch);
        if (hook_) return;
        hook_ = reinterpret_cast<FARPROC>(WatchingHook);
        SetWindowsHook(WH_MSGFILTER, hook_);
    }

    // Runs dialog `number` over `owner`.
    int16_t Run(uint16_t number, HWND owner = 0) {
        return DialogBox(w16::kProgramInstance, MAKEINTRESOURCE(number), owner, TestDialogProc);
    }

    // The entries of the log that start with `prefix`.
    static std::vector<std::string> Only(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& e : dialogLog)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

private:
    FARPROC hook_ = nullptr;
    std::vector<std::vector<uint8_t>> data_;
    std::vector<w16::resources::Entry> entries_;
    w16::resources::Table table_{};
};

}  // namespace usertest
