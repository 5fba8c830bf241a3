// Modal dialogs from the program's dialog templates: DialogBox and EndDialog, the record of each dialog, and
// the modal run that DialogBox and MessageBox share.
#include <map>
#include <memory>

#include <w16/w16.h>

#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"
#include "w16/kernel/say.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/dialog.h"
#include "w16/user/dialogs/modal.h"

namespace w16::user {

namespace {

std::map<HWND, std::unique_ptr<DialogState>> dialogs;

}  // namespace

DialogState* FindDialog(HWND window) {
    const auto it = dialogs.find(window);
    return it == dialogs.end() ? nullptr : it->second.get();
}

DialogState& AddDialog(HWND window) {
    auto& record = dialogs[window];
    record = std::make_unique<DialogState>();
    return *record;
}

void ForgetDialog(HWND window) { dialogs.erase(window); }

HWND DialogOf(HWND control) {
    const Window* w = FindLive(control);
    return (w && w->parent && FindDialog(w->parent)) ? w->parent : 0;
}

int16_t RunModalDialog(HWND dialog, int16_t filterCode) {
    // The owner takes no input while the dialog runs; one that was disabled already stays as it was.
    const HWND owner = GetWindowWord(dialog, GWW_HWNDPARENT);
    const bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);

    const auto ended = [dialog] {
        const DialogState* d = FindDialog(dialog);
        return !d || d->ended;
    };
    if (!ended() && !IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    RunModalLoop({dialog, filterCode, [dialog](const MSG& m) { return DialogKey(dialog, m); }, ended});

    const DialogState* d = FindDialog(dialog);
    const int16_t result = d ? d->result : 0;
    // The owner is enabled before the dialog goes, so that the activation passes back to it.
    if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        ShowWindow(dialog, SW_HIDE);
        DestroyWindow(dialog);
    }
    return result;
}

}  // namespace w16::user

using namespace w16::user;

int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure) {
    const w16::resources::NameText name(templateName);
    const auto fail = [&name](const std::string& why) -> int16_t {
        w16::Say("dialog %.*s: %s", static_cast<int>(name.Text().size()), name.Text().data(), why.c_str());
        return -1;
    };
    if (instance != w16::kProgramInstance) return fail("the instance is not the program's");
    if (!procedure) return fail("there is no dialog procedure");
    if (owner && !IsWindow(owner)) return fail("its owner window is gone");
    const w16::resources::Entry* entry = w16::resources::Find(w16::resources::kTypeDialog, templateName);
    if (!entry) return fail("the program has no such dialog resource");

    std::string error;
    const auto decoded = w16::dialog::Decode(
        {entry->data, entry->size}, [](std::string_view cls) { return FindClass(std::string(cls).c_str()) != nullptr; },
        &error);
    if (!decoded) return fail("the template cannot be read: " + error);
    const HWND dialog = CreateDialogWindow(*decoded, instance, owner, procedure, error);
    if (!dialog) return fail(error);
    return RunModalDialog(dialog, MSGF_DIALOGBOX);
}

BOOL EndDialog(HWND dialog, int16_t result) {
    DialogState* d = FindDialog(dialog);
    if (!d || !IsWindow(dialog)) return FALSE;
    d->result = result;
    d->ended = true;
    WakeModalLoop(dialog);
    return TRUE;
}
