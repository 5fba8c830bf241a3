// The close gate's unlock prompt run in this process over a window of the test's own, each test on a scripted
// headless screen of its own: what the whole programs cannot show, since their saver window has switched the
// input method off before any prompt comes, and the paths on which the prompt or its notice cannot come up.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host.h"
#include "in_child.h"
#include "protected_profile.h"
#include "settings_folder.h"
#include "w16/display/headless/headless.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/procinstance.h"
#include "w16/user/core/desktop.h"

namespace {

// What a message-filter hook sees of each key press inside the prompt, and the first one it sees at all.
std::vector<std::string> keysSeen;
std::function<void()> atFirstMessage;

DWORD WatchKeys(int16_t code, WPARAM, LPARAM lParam) {
    LPMSG msg = (LPMSG)lParam;
    if (atFirstMessage) {
        atFirstMessage();
        atFirstMessage = nullptr;
    }
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN) {
        w16::display::headless::Headless* screen = w16::display::headless::AsHeadless(w16::user::TheDisplay());
        keysSeen.push_back(std::to_string((int16_t)GetWindowWord(GetFocus(), GWW_ID)) +
                           (screen->ImeEnabled() ? " on" : " off"));
    }
    return 0;
}

class UnlockTest : public ::testing::Test {
protected:
    void Start(const std::string& script, bool imeOn = true) {
        w16::display::headless::Settings settings;
        settings.hasScript = true;
        settings.script = script;
        screen = w16::display::headless::Create(settings);
        ASSERT_TRUE(screen->Open(w16::display::Mode::Saver));
        w16::user::OpenDesktop(*screen, w16::display::Mode::Saver);
        WINNLSEnableIME(0, imeOn);

        hostInstance = w16::kProgramInstance;
        LoadString(hostInstance, 1007, hostTexts.saverSection, sizeof hostTexts.saverSection);
        LoadHostStrings();
        WNDCLASS wc = {};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = hostInstance;
        wc.lpszClassName = "UnlockTestOwner";
        ASSERT_TRUE(RegisterClass(&wc));
        owner = CreateWindow("UnlockTestOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0, hostInstance, NULL);
        ASSERT_TRUE(owner);
        hook = PROCEDURE(WatchKeys);
        SetWindowsHook(WH_MSGFILTER, hook);
        instancesBefore = w16::LiveProcInstanceCount();
    }
    void TearDown() override {
        if (hook) UnhookWindowsHook(WH_MSGFILTER, hook);
        keysSeen.clear();
        atFirstMessage = nullptr;
        w16::faults::SetForTesting("");
        if (IsWindow(owner)) DestroyWindow(owner);
        UnregisterClass("UnlockTestOwner", hostInstance);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
        if (w16::user::HasDisplay()) w16::user::CloseDesktop();
        owner = 0;
        hook = nullptr;
    }
    bool ImeOn() const { return screen->ImeEnabled(); }

    support::SettingsFolder settings{support::SettingsFolder::For::ThisProcess};
    std::unique_ptr<w16::display::headless::Headless> screen;
    HWND owner = 0;
    FARPROC hook = nullptr;
    size_t instancesBefore = 0;
};

TEST_F(UnlockTest, WithProtectionOffItAnswersYesAndShowsNothing) {
    settings.Write("control.ini",
                   "[ScreenSaver.HostTest]\r\nPWProtected=0\r\n" + support::ProtectedProfile("ScreenSaver.Other"));
    Start("quit\n");
    EXPECT_EQ(VerifyUnlock(owner), 1);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_TRUE(keysSeen.empty());
}

// The input method is off while the password field has the focus and back on when the focus leaves it, if
// it was on before; once the prompt has gone it is as it was.
TEST_F(UnlockTest, TheInputMethodIsOffOnlyWhileTheFieldHasTheFocus) {
    struct Case {
        bool imeBefore;
        std::vector<std::string> seen;  // the focus and the input method at each key
    };
    const Case cases[] = {
        {true, {"107 off", "1 on", "2 on", "107 off"}},
        {false, {"107 off", "1 off", "2 off", "107 off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imeBefore ? "on before" : "off before");
        settings.Write("control.ini", support::ProtectedProfile("ScreenSaver.HostTest"));
        Start("key TAB\nkey TAB\nkey TAB\nkey ESCAPE\nquit\n", c.imeBefore);
        EXPECT_EQ(VerifyUnlock(owner), 0);
        EXPECT_EQ(keysSeen, c.seen);
        EXPECT_EQ(ImeOn(), c.imeBefore);
        EXPECT_EQ(promptImeWasOn != 0, c.imeBefore);
        TearDown();
    }
}

// The prompt's owner is gone (or was never a window): the prompt cannot come up, which is a no, never the
// dialog manager's -1 taken for a yes, and nothing is left behind.
TEST_F(UnlockTest, APromptWhoseOwnerIsGoneAnswersNo) {
    settings.Write("control.ini", support::ProtectedProfile("ScreenSaver.HostTest"));
    Start("quit\n");
    const HWND gone = owner;
    DestroyWindow(gone);
    testing::internal::CaptureStderr();
    EXPECT_EQ(VerifyUnlock(gone), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("w16: dialog #2001:"), std::string::npos) << said;
    EXPECT_TRUE(keysSeen.empty());
    EXPECT_EQ(w16::LiveProcInstanceCount(), instancesBefore);
}

// When the notice's procedure gets no callable instance, a wrong password ends the prompt with no all the
// same, without a notice, and the prompt's own instance is freed.
TEST_F(UnlockTest, AWrongPasswordWithoutTheNoticeStillEndsThePromptWithNo) {
    settings.Write("control.ini", support::ProtectedProfile("ScreenSaver.HostTest"));
    Start("type wrong\nkey RETURN\nkey ESCAPE\nquit\n");
    const HWND ownerWindow = owner;
    HWND prompt = 0;
    atFirstMessage = [&prompt] {
        prompt = GetActiveWindow();
        w16::faults::SetForTesting("MakeProcInstance");
    };
    EXPECT_EQ(VerifyUnlock(owner), 0);
    EXPECT_NE(prompt, ownerWindow);
    EXPECT_EQ(noticeUp, 0);
    // Only the prompt's field heard keys, the five letters and Enter: no notice took the Esc after them.
    EXPECT_EQ(keysSeen, std::vector<std::string>(6, "107 off"));
    EXPECT_EQ(GetActiveWindow(), ownerWindow);
    EXPECT_EQ(w16::LiveProcInstanceCount(), instancesBefore);
}

// A protected saver reads its flag at every input that would end it. A read that fails then (no descriptor
// left, the file made unreadable, the settings folder replaced by a file) keeps the flag read as the saver
// came up, so the prompt comes, and the password, kept from that read too, still opens it; the saver never
// ends without it. A folder replaced by one that holds no control.ini is an absent file: no protection. Each
// case in a process of its own, which has read the flag as the saver window's creation does, as a user for
// whom permission bits hold.
TEST_F(UnlockTest, AFlagThatCannotBeReadAtTheInputStillAsksForThePassword) {
    struct Case {
        const char* what;
        std::string (*make)(const std::string& folder);  // empty, or why it could not be done
        bool prompted;
    };
    const Case cases[] = {
        {"no descriptor left",
         [](const std::string&) {
             const int lowest = dup(0);  // every descriptor below it is in use
             close(lowest);
             const rlimit limit = {(rlim_t)lowest, (rlim_t)lowest};
             return setrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::string() : "cannot lower the limit";
         },
         true},
        {"the file made unreadable",
         [](const std::string& folder) {
             return chmod((folder + "/control.ini").c_str(), 0) == 0 ? std::string() : "cannot chmod the file";
         },
         true},
        {"the folder replaced by a file",
         [](const std::string& folder) {
             if (rename(folder.c_str(), (folder + ".away").c_str()) != 0) return std::string("cannot move the folder");
             std::FILE* f = std::fopen(folder.c_str(), "w");
             if (!f) return std::string("cannot make the file");
             std::fclose(f);
             return std::string();
         },
         true},
        {"the folder replaced by one without control.ini",
         [](const std::string& folder) {
             if (rename(folder.c_str(), (folder + ".away").c_str()) != 0 || mkdir(folder.c_str(), 0700) != 0)
                 return std::string("cannot replace the folder");
             return std::string();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const support::SettingsFolder own{support::SettingsFolder::For::ThisProcess};
        own.Write("control.ini", support::ProtectedProfile("ScreenSaver.HostTest"));
        if (geteuid() == 0) {
            ASSERT_EQ(chown(own.Path().c_str(), support::kUnprivilegedId, support::kUnprivilegedId), 0);
            ASSERT_EQ(chown(own.PathOf("control.ini").c_str(), support::kUnprivilegedId, support::kUnprivilegedId), 0);
        }
        Start(std::string("type ") + support::kStoredPassword + "\nkey RETURN\nquit\n");
        const std::string problem = support::InChild([&] {
            if (std::string skip = support::BecomeUnprivileged(); !skip.empty()) return skip;
            if (GetPrivateProfileInt(hostTexts.saverSection, hostTexts.protectKey, 0, hostTexts.profileFile) != 1)
                return std::string("the flag did not read as the saver came up");
            if (std::string fault = c.make(own.Path()); !fault.empty()) return "skip: " + fault;
            const int16_t answer = VerifyUnlock(owner);
            if (keysSeen.empty() == c.prompted) return std::string(c.prompted ? "no prompt came" : "a prompt came");
            if (answer != 1) return std::string("the right password did not open the saver");
            return std::string();
        });
        std::error_code ignored;
        std::filesystem::remove_all(own.Path() + ".away", ignored);
        TearDown();
        if (support::IsSkip(problem)) GTEST_SKIP() << problem;
        EXPECT_EQ(problem, "");
    }
}

}  // namespace
