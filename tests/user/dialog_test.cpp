// DialogBox and the default dialog procedure: a dialog made from its template, run modally over its owner
// until EndDialog, nested dialogs and the activation after each, templates that cannot be made, the default
// button, WM_NEXTDLGCTL, closing as cancelling and the activation that a dialog keeps.
#include "dialog_fixture.h"

#include "w16/user/core/describe.h"

namespace usertest {
namespace {

class Dialogs : public DialogTest {};

constexpr UINT kEndNow = WM_USER + 100;

TEST_F(Dialogs, MadeFromItsTemplateInOrderAndRunUntilEndDialog) {
    Start("wait 1000\nquit\n");
    Resources({Dialog({Control("TestStatic", 100, "Name:", SS_LEFT, 4, 4),
                       Control("TestEdit", 101, "Ann", WS_TABSTOP | WS_BORDER, 50, 4, 60, 12),
                       Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 60)})});
    const HWND owner = Popup(20, 30, 400, 300);
    HWND seen = 0;
    std::string firstTabStop;
    std::vector<std::string> duringInit;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL& result) {
        if (message == WM_INITDIALOG) {
            seen = dialog;
            firstTabStop = Id(static_cast<HWND>(wParam));
            duringInit = dialogLog;
            PostMessage(dialog, kEndNow, 0, 0);
            result = TRUE;
            return true;
        }
        if (message == kEndNow) {
            EXPECT_FALSE(IsWindowEnabled(owner));  // the owner takes no input while the dialog runs
            EXPECT_EQ(GetActiveWindow(), dialog);
            EXPECT_TRUE(IsWindowVisible(dialog));
            EndDialog(dialog, 7);
            EndDialog(dialog, 8);  // the last result given counts
            return true;
        }
        return false;
    };
    EXPECT_EQ(Run(1, owner), 8);

    ASSERT_NE(seen, 0);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    // Hidden while it initialised, the controls already made; then the focus on the first tab stop, with its
    // whole text selected.
    EXPECT_TRUE(duringInit.empty());
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"focus 101", "setsel 101"}));
    EXPECT_EQ(firstTabStop, "101");
}

TEST_F(Dialogs, PlacedInDialogUnitsFromTheOwnersClientAreaAndKeptOnTheScreen) {
    Start("wait 1000\nquit\n");
    DialogTemplate offScreen =
        Dialog({Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 6, 40, 14)}, 250, 200, 150, 80);
    offScreen.style |= DS_SETFONT;
    offScreen.fontSize = 8;
    offScreen.fontName = "System";
    Resources({Dialog({Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 6, 40, 14)}), offScreen});
    const HWND owner = Popup(20, 30, 400, 300);
    std::vector<RECT> frames, clients, buttons;
    std::vector<WORD> instances;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message != WM_INITDIALOG) return false;
        RECT r;
        GetWindowRect(dialog, &r);
        frames.push_back(r);
        GetClientRect(dialog, &r);
        clients.push_back(r);
        GetWindowRect(GetDlgItem(dialog, IDOK), &r);
        buttons.push_back(r);
        instances.push_back(GetWindowWord(dialog, GWW_HINSTANCE));
        EndDialog(dialog, 1);
        return false;
    };
    EXPECT_EQ(Run(1, owner), 1);
    EXPECT_EQ(Run(2, owner), 1);
    ASSERT_EQ(frames.size(), 2u);
    // One dialog unit is two pixels each way; the client area begins at (20 + 20, 30 + 20), the modal frame
    // (4) and the caption (19 more at the top) go round it.
    EXPECT_EQ((std::vector<int>{frames[0].left, frames[0].top, frames[0].right, frames[0].bottom}),
              (std::vector<int>{36, 27, 344, 214}));
    EXPECT_EQ((std::vector<int>{clients[0].right, clients[0].bottom}), (std::vector<int>{300, 160}));
    EXPECT_EQ((std::vector<int>{buttons[0].left, buttons[0].top, buttons[0].right, buttons[0].bottom}),
              (std::vector<int>{48, 62, 128, 90}));
    // 520 + 300 pixels would pass the 640 x 480 screen: the dialog is moved in to its edges.
    EXPECT_EQ((std::vector<int>{frames[1].right, frames[1].bottom}), (std::vector<int>{640, 480}));
    EXPECT_EQ(instances, (std::vector<WORD>{w16::kProgramInstance, w16::kProgramInstance}));
}

TEST_F(Dialogs, ADialogThatCannotBeMadeAnswersMinusOneAndSaysWhy) {
    Start("");
    DialogTemplate good = Dialog({Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP)});
    std::vector<uint8_t> cutShort = w16::dialog::Encode(good);
    cutShort.resize(cutShort.size() - 3);
    std::vector<uint8_t> trailing = w16::dialog::Encode(good);
    trailing.push_back(0);
    std::vector<uint8_t> unknownClass = w16::dialog::Encode(Dialog({Control("NoSuchClass", 5, "", 0)}));
    RawResources({w16::dialog::Encode(good), cutShort, trailing, unknownClass});
    const HWND owner = Popup(0, 0, 200, 200);
    const HWND gone = Popup(0, 0, 10, 10);
    DestroyWindow(gone);

    struct Case {
        const char* name;
        std::function<int16_t()> call;
        const char* says;
    } cases[] = {
        {"no such resource", [&] { return Run(9, owner); }, "w16: dialog #9: the program has no such dialog resource"},
        {"cut short", [&] { return Run(2, owner); }, "w16: dialog #2: the template cannot be read: control 1"},
        {"bytes after it", [&] { return Run(3, owner); }, "1 bytes follow the last control"},
        {"unknown class", [&] { return Run(4, owner); }, "no control class 'NoSuchClass'"},
        {"no procedure", [&] { return DialogBox(w16::kProgramInstance, MAKEINTRESOURCE(1), owner, nullptr); },
         "there is no dialog procedure"},
        {"owner gone", [&] { return Run(1, gone); }, "its owner window is gone"},
        {"another instance",
         [&] { return DialogBox(w16::kProgramInstance + 1, MAKEINTRESOURCE(1), owner, TestDialogProc); },
         "the instance is not the program's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(), -1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(w16::user::TopLevelWindows().size(), 1u);  // no dialog left behind
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
}

// Saver, prompt, notice: each modal dialog over the one before, which is disabled and inactive while it runs
// and gets the activation, and its focus, back when it ends.
TEST_F(Dialogs, NestedDialogsGiveTheActivationBackToTheirOwnerAsEachEnds) {
    Start("wait 1000\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP), Control("TestEdit", 102, "", WS_TABSTOP)}),
               Dialog({Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP)}, 8, 16)});
    const HWND saver = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    HWND prompt = 0, notice = 0;
    std::vector<std::string> states;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM, LPARAM, BOOL& result) {
        if (message == WM_INITDIALOG) {
            (prompt ? notice : prompt) = dialog;
            PostMessage(dialog, kEndNow, 0, 0);
            result = TRUE;
            return true;
        }
        if (message != kEndNow) return false;
        if (dialog == prompt) {
            SetFocus(GetDlgItem(prompt, 102));
            EXPECT_EQ(Run(2, prompt), IDOK);
            // Back from the notice: the prompt is enabled and active, the focus where it was.
            EXPECT_TRUE(IsWindowEnabled(prompt));
            EXPECT_EQ(GetActiveWindow(), prompt);
            EXPECT_EQ(Id(GetFocus()), "102");
            EndDialog(prompt, 0);
        } else {
            EXPECT_FALSE(IsWindowEnabled(prompt));
            EXPECT_FALSE(IsWindowEnabled(saver));
            EXPECT_EQ(GetActiveWindow(), notice);
            // In front of the prompt, which stands in front of its topmost owner.
            const std::vector<HWND>& order = w16::user::TopLevelWindows();
            EXPECT_EQ(order, (std::vector<HWND>{notice, prompt, saver}));
            EndDialog(notice, IDOK);
        }
        return true;
    };
    EXPECT_EQ(Run(1, saver), 0);
    EXPECT_TRUE(IsWindowEnabled(saver));
    EXPECT_EQ(GetActiveWindow(), saver);
    EXPECT_EQ(GetFocus(), saver);
}

// A dialog that answers its own deactivation as handled keeps the activation against another program, and
// a modal dialog of its own takes it all the same.
TEST_F(Dialogs, AHandledDeactivationKeepsTheActivationButNotAgainstItsOwnModalDialog) {
    Start("wait 100\ndeactivate\nwait 200\nactivate\nwait 1000\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP)}),
               Dialog({Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP)})});
    const HWND owner = Popup(0, 0, 640, 480);
    HWND first = 0;
    HWND activeInNested = 0;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL& result) {
        if (message == WM_INITDIALOG && !first) first = dialog;
        if (dialog == first && message == WM_NCACTIVATE && wParam == FALSE) {
            result = TRUE;
            return true;
        }
        if (dialog == first && message == kEndNow) {
            Run(2, first);
            EndDialog(first, 5);
            return true;
        }
        if (dialog != first && message == WM_INITDIALOG) PostMessage(dialog, kEndNow, 0, 0);
        if (dialog != first && message == kEndNow) {
            activeInNested = GetActiveWindow();
            EndDialog(dialog, 1);
        }
        return false;
    };
    KeepTicking();
    Watch([&](const MSG&) {
        if (GetTickCount() < 200 || !first || activeInNested) return;
        EXPECT_EQ(GetActiveWindow(), first);
        EXPECT_TRUE(w16::user::Find(first)->captionActive);
        PostMessage(first, kEndNow, 0, 0);
        activeInNested = first;  // asked once
    });
    EXPECT_EQ(Run(1, owner), 5);
    EXPECT_NE(activeInNested, first);
    EXPECT_NE(activeInNested, 0);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(Dialogs, TheFocusComesBackToTheControlThatHadItWhenTheProgramIsActiveAgain) {
    Start("wait 100\ndeactivate\nwait 200\nactivate\nwait 200\nkey ESCAPE\nwait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP), Control("TestEdit", 102, "", WS_TABSTOP)})});
    const HWND owner = Popup(0, 0, 640, 480);
    HWND focusAway = 1;
    onDialogMessage = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) SetFocus(GetDlgItem(dialog, 102));
        return message == WM_INITDIALOG;  // answered FALSE: the procedure placed the focus itself
    };
    KeepTicking();
    Watch([&](const MSG&) {
        if (GetTickCount() >= 150 && GetTickCount() < 300) focusAway = GetFocus();
    });
    EXPECT_EQ(Run(1, owner), IDCANCEL);
    EXPECT_EQ(focusAway, 0);
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"focus 101", "focus 102", "focus 102", "command 2"}));
}

// Closing a dialog, by the system command or Alt+F4, is its cancel command, which a greyed cancel button
// keeps from it.
TEST_F(Dialogs, ClosingIsCancellingUnlessTheCancelButtonIsGreyed) {
    struct Case {
        const char* input;
        bool cancelGreyed;
        std::vector<std::string> log;
    } cases[] = {
        {"syscommand CLOSE", false, {"command 2"}},
        {"key alt+F4", false, {"command 2"}},
        {"key ESCAPE", false, {"command 2"}},
        {"syscommand CLOSE", true, {}},
        {"key ESCAPE", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + (c.cancelGreyed ? ", cancel greyed" : ""));
        Start(std::string(c.input) + "\nwait 100\nquit\n");
        Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP),
                           Control("TestButton", IDCANCEL, "Cancel",
                                   BS_PUSHBUTTON | WS_TABSTOP | (c.cancelGreyed ? WS_DISABLED : 0))})});
        Run(1);
        EXPECT_EQ(Only("command"), c.log);
        TearDown();
    }
}

// A dialog ended by what GetMessage carries out itself (a system command as the input queue reaches it) goes
// at once, not with the next message: the key after the command is the owner's, not the dialog's.
TEST_F(Dialogs, ADialogEndedWhileItsLoopWaitsGoesBeforeTheNextInput) {
    Start("syscommand CLOSE\nkey A\nwait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP)})});
    const HWND owner = Popup(20, 30, 400, 300);
    EXPECT_EQ(Run(1, owner), IDCANCEL);
    HWND keyWentTo = 0;
    PumpUntil([&](const MSG& m) {
        if (m.message == WM_KEYDOWN) keyWentTo = m.hwnd;
        return keyWentTo != 0;
    });
    EXPECT_EQ(keyWentTo, owner);
}

// The default push button: the template's, moved by DM_SETDEFID, and shown on the focused push button while
// the focus is on one.
TEST_F(Dialogs, TheDefaultButtonFollowsSetDefIdAndTheFocus) {
    Start("key TAB\nkey TAB\nkey TAB\nwait 100\nkey RETURN\nwait 100\nkey ESCAPE\nwait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP),
                       Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP),
                       Control("TestButton", IDCANCEL, "Cancel", BS_PUSHBUTTON | WS_TABSTOP),
                       Control("TestButton", 109, "Help", BS_PUSHBUTTON | WS_TABSTOP)})});
    std::vector<std::string> looks;
    const auto look = [&looks](HWND dialog) {
        std::string l;
        for (int16_t id : {IDOK, IDCANCEL, 109}) {
            const DWORD kind = static_cast<DWORD>(GetWindowLong(GetDlgItem(dialog, id), GWL_STYLE)) & 0x0F;
            l += kind == BS_DEFPUSHBUTTON ? "D" : "-";
        }
        looks.push_back(l + " " + std::to_string(LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0))));
    };
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) {
            look(dialog);
            EXPECT_EQ(HIWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)), DC_HASDEFID);
            EXPECT_TRUE(SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0));
            look(dialog);
        }
        if (message == WM_COMMAND && wParam == 109) look(dialog);
        return false;
    };
    Watch([&](const MSG& m) {
        if (m.message == WM_KEYUP && m.wParam == VK_TAB) look(GetParent(GetFocus()));
    });
    EXPECT_EQ(Run(1), IDCANCEL);
    // The focus on OK, Cancel, then Help shows each as the default; Enter with the focus on Help clicks Help.
    EXPECT_EQ(looks, (std::vector<std::string>{"D-- 1", "-D- 2", "D-- 2", "-D- 2", "--D 2", "--D 2"}));
    EXPECT_EQ(Only("command"), (std::vector<std::string>{"command 109", "command 2"}));
}
// The hook sees each message of the modal loop before the dialog keyboard and the dialog: what it consumes
// goes no further, and what it posts (the host's help message for F1) reaches the dialog.
UINT helpMessage = 0;
DWORD HelpHook(int16_t code, WPARAM, LPARAM lParam) {
    const MSG& m = *reinterpret_cast<const MSG*>(lParam);
    if (code != MSGF_DIALOGBOX || m.message != WM_KEYDOWN) return 0;
    if (m.wParam == VK_F1) PostMessage(GetParent(m.hwnd), helpMessage, 0, 0);
    return m.wParam == VK_F1 || m.wParam == VK_ESCAPE;
}

TEST_F(Dialogs, TheHookSeesEachMessageBeforeTheDialogKeyboard) {
    Start("key ESCAPE\nkey F1\nwait 100\nkey RETURN\nwait 100\nquit\n");
    Resources({Dialog(
        {Control("TestEdit", 101, "", WS_TABSTOP), Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP)})});
    helpMessage = RegisterWindowMessage("DialogsTest.Help");
    const FARPROC hook = reinterpret_cast<FARPROC>(HelpHook);
    SetWindowsHook(WH_MSGFILTER, hook);
    std::vector<UINT> f1Reached;
    onDialogMessage = [&](HWND, UINT message, WPARAM wParam, LPARAM, BOOL&) {
        if (message == helpMessage) dialogLog.push_back("help");
        if (message == WM_KEYDOWN && wParam == VK_F1) f1Reached.push_back(message);
        return false;
    };
    EXPECT_EQ(Run(1), IDOK);
    UnhookWindowsHook(WH_MSGFILTER, hook);
    EXPECT_EQ(Only("help"), (std::vector<std::string>{"help"}));
    EXPECT_EQ(Only("command"), (std::vector<std::string>{"command 1"}));
    EXPECT_TRUE(f1Reached.empty());
}

TEST_F(Dialogs, NextDlgCtlGoesToTheNextTabStopOrToTheControlNamed) {
    Start("wait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP), Control("TestEdit", 102, "", WS_TABSTOP),
                       Control("TestButton", IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP)})});
    onDialogMessage = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) PostMessage(dialog, kEndNow, 0, 0);
        if (message != kEndNow) return false;
        SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);                                        // 101 to 102
        SendMessage(dialog, WM_NEXTDLGCTL, 1, 0);                                        // back to 101
        SendMessage(dialog, WM_NEXTDLGCTL, GetDlgItem(dialog, IDOK), MAKELPARAM(1, 0));  // to OK
        SendMessage(dialog, WM_NEXTDLGCTL, 1, 0);                                        // back to 102
        EndDialog(dialog, 1);
        return true;
    };
    EXPECT_EQ(Run(1), 1);
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"focus 101", "setsel 101", "focus 102", "setsel 102", "focus 101",
                                                   "setsel 101", "focus 1", "focus 102", "setsel 102"}));
}

// The unlock prompt's way: it centres itself from its own rectangle and the screen's size, before it shows.
TEST_F(Dialogs, ADialogCentresItselfOnTheScreenBeforeItShows) {
    Start("wait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 107, "", WS_TABSTOP)}, 50, 40, 185, 96)});
    const HWND saver = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    RECT shown{};
    std::string dump;
    onDialogMessage = [&](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) {
            RECT r;
            GetWindowRect(dialog, &r);
            const int16_t x = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2 + (r.left - r.right) / 2);
            const int16_t y = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2 + (r.top - r.bottom) / 2);
            MoveWindow(dialog, x, y, static_cast<int16_t>(r.right - r.left), static_cast<int16_t>(r.bottom - r.top),
                       FALSE);
            PostMessage(dialog, kEndNow, 0, 0);
        }
        if (message == kEndNow) {
            GetWindowRect(dialog, &shown);
            dump = w16::user::DescribeWindowTree();
            EndDialog(dialog, 1);
        }
        return false;
    };
    EXPECT_EQ(Run(1, saver), 1);
    // 370 x 192 pixels of client area, with the frame and caption 378 x 219.
    EXPECT_EQ((std::vector<int>{shown.left, shown.top, shown.right, shown.bottom}),
              (std::vector<int>{131, 131, 509, 350}));
    EXPECT_NE(dump.find("\"class\": \"#32770\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"defaultId\": 1"), std::string::npos);
}

// The quit message that comes while a dialog runs ends the dialog (as cancelled, 0) and is posted again for the
// program's own loop; the request to quit ends every window, the dialog with them.
TEST_F(Dialogs, TheQuitMessageEndsTheDialogAndReachesTheLoopOutsideIt) {
    Start("wait 100\nquit\n");
    Resources({Dialog({Control("TestEdit", 101, "", WS_TABSTOP)})});
    const HWND owner = Popup(0, 0, 640, 480);
    onDialogMessage = [](HWND dialog, UINT message, WPARAM, LPARAM, BOOL&) {
        if (message == WM_INITDIALOG) PostMessage(dialog, kEndNow, 0, 0);
        if (message == kEndNow) PostQuitMessage(3);
        return false;
    };
    EXPECT_EQ(Run(1, owner), 0);
    EXPECT_EQ(w16::user::TopLevelWindows(), (std::vector<HWND>{owner}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.wParam, 3);

    // The script's quit: every window goes, and the dialog's loop with it.
    onDialogMessage = nullptr;
    EXPECT_EQ(Run(1, owner), 0);
    EXPECT_FALSE(IsWindow(owner));
}

}  // namespace
}  // namespace usertest
