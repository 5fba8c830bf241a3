// The help key: F1 in a dialog becomes the help message, posted to the dialog that holds the focus window;
// every other message goes along the hook chain or, outside dialogs, nowhere.
#include <gtest/gtest.h>

#include <vector>

#include "host.h"
#include "host_display.h"
#include "w16/kernel/handle_ranges.h"

namespace {

struct ChainCall {
    int16_t code;
    UINT message;
};
// Global because a hook procedure gets no context pointer. SetUp clears it, and so does every row
// of the table in OtherMessagesGoAlongTheChainOrNowhere.
std::vector<ChainCall> chainCalls;

// The hook that was installed before the host's: it records what reaches it along the chain.
DWORD EarlierHook(int16_t code, WPARAM, LPARAM lParam) {
    chainCalls.push_back({code, ((LPMSG)lParam)->message});
    return 0x77;
}

class HelpHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostScreen();
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = w16::kProgramInstance;
        wc.lpszClassName = "HostHookTest";
        RegisterClass(&wc);
        dialog = CreateWindow("HostHookTest", "dialog", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, 0, 0,
                              w16::kProgramInstance, NULL);
        group = CreateWindow("HostHookTest", "group", WS_CHILD | WS_VISIBLE, 5, 5, 100, 50, dialog, 0,
                             w16::kProgramInstance, NULL);
        field = CreateWindow("HostHookTest", "field", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, group, 0,
                             w16::kProgramInstance, NULL);
        // A popup owned by the dialog, as a notice over a prompt is: it is a dialog of its own.
        notice = CreateWindow("HostHookTest", "notice", WS_POPUP | WS_VISIBLE, 30, 30, 100, 50, dialog, 0,
                              w16::kProgramInstance, NULL);
        ASSERT_TRUE(dialog && group && field && notice);

        helpMessage = RegisterWindowMessage("ScreenSaver.HostTest");
        ASSERT_NE(helpMessage, 0);
        earlier = PROCEDURE(EarlierHook);
        SetWindowsHook(WH_MSGFILTER, earlier);
        helpHookProc = MakeProcInstance(PROCEDURE(HELPMESSAGEFILTERHOOKFUNCTION), w16::kProgramInstance);
        helpHookChain = SetWindowsHook(WH_MSGFILTER, helpHookProc);
        chainCalls.clear();
        DropMessages();
    }
    void TearDown() override {
        UnhookWindowsHook(WH_MSGFILTER, helpHookProc);
        FreeProcInstance(helpHookProc);
        UnhookWindowsHook(WH_MSGFILTER, earlier);
        DestroyWindow(notice);
        DestroyWindow(dialog);
        UnregisterClass("HostHookTest", w16::kProgramInstance);
        DropMessages();
    }

    static MSG Message(HWND window, UINT message, WPARAM wParam) {
        MSG msg = {};
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = wParam;
        return msg;
    }
    // The help messages waiting, by the window they were posted to.
    std::vector<HWND> PostedHelp() {
        std::vector<HWND> windows;
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_PAINT) DispatchMessage(&msg);
            if (msg.message == helpMessage) {
                EXPECT_EQ(msg.wParam, 0);
                EXPECT_EQ(msg.lParam, 0);
                windows.push_back(msg.hwnd);
            }
        }
        return windows;
    }

    HWND dialog = 0, group = 0, field = 0, notice = 0;
    FARPROC earlier = nullptr;
};

TEST_F(HelpHookTest, FOneInADialogIsPostedToTheDialogAndConsumed) {
    struct Case {
        const char* from;
        HWND window;
        HWND helped;
    };
    const Case cases[] = {
        {"the dialog itself", dialog, dialog},
        {"a control", group, dialog},
        {"a control inside a control", field, dialog},
        {"an owned popup", notice, notice},
    };
    for (const Case& c : cases) {
        MSG msg = Message(c.window, WM_KEYDOWN, VK_F1);
        EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(MSGF_DIALOGBOX, 0, (LPARAM)&msg), 1u) << c.from;
        EXPECT_EQ(PostedHelp(), std::vector<HWND>{c.helped}) << c.from;
    }
    EXPECT_TRUE(chainCalls.empty());
}

// The way a modal loop meets the hook: the newest hook first.
TEST_F(HelpHookTest, ModalLoopsReachTheHookThroughTheFilter) {
    MSG msg = Message(field, WM_KEYDOWN, VK_F1);
    EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
    EXPECT_EQ(PostedHelp(), std::vector<HWND>{dialog});
}

TEST_F(HelpHookTest, OtherMessagesGoAlongTheChainOrNowhere) {
    struct Case {
        const char* what;
        int16_t code;
        UINT message;
        WPARAM wParam;
        DWORD answer;
        bool chained;
    };
    const Case cases[] = {
        {"a negative code", -1, WM_KEYDOWN, VK_F1, 0x77, true},
        {"another key in a dialog", MSGF_DIALOGBOX, WM_KEYDOWN, VK_F2, 0x77, true},
        {"F1's release", MSGF_DIALOGBOX, WM_KEYUP, VK_F1, 0x77, true},
        {"a character", MSGF_DIALOGBOX, WM_CHAR, VK_F1, 0x77, true},
        {"F1 in a message box", MSGF_MESSAGEBOX, WM_KEYDOWN, VK_F1, 0, false},
        {"F1 in a menu", MSGF_MENU, WM_KEYDOWN, VK_F1, 0, false},
    };
    for (const Case& c : cases) {
        chainCalls.clear();
        MSG msg = Message(field, c.message, c.wParam);
        EXPECT_EQ(HELPMESSAGEFILTERHOOKFUNCTION(c.code, 0, (LPARAM)&msg), c.answer) << c.what;
        ASSERT_EQ(chainCalls.size(), c.chained ? 1u : 0u) << c.what;
        if (c.chained) {
            EXPECT_EQ(chainCalls[0].code, c.code) << c.what;
            EXPECT_EQ(chainCalls[0].message, c.message) << c.what;
        }
        EXPECT_TRUE(PostedHelp().empty()) << c.what;
    }
}

}  // namespace
