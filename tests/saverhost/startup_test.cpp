// The start-up in configure mode, run in this process: what it loads and registers, and that it leaves
// nothing installed behind it on any path. Saver mode runs in the end-to-end tests, with real input.
#include <gtest/gtest.h>

#include <cstring>

#include "host.h"
#include "host_display.h"
#include "test_module.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/procinstance.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostScreen();
        memset(&hostTexts, 0, sizeof hostTexts);
        configClassesAnswer = 1;
        configClassesCalls = 0;
        configClassesInstance = 0;
        instancesBefore = w16::LiveProcInstanceCount();
    }
    void TearDown() override {
        w16::faults::SetForTesting("");
        DropMessages();
    }
    int16_t Start(const char* text) {
        char commandLine[64];
        strcpy(commandLine, text);
        return WinMain(w16::kProgramInstance, 0, commandLine, SW_SHOWNORMAL);
    }
    // Whether a message-filter hook is still installed: F1 in a dialog would be consumed.
    static bool HookInstalled() {
        MSG msg = {};
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_F1;
        return CallMsgFilter(&msg, MSGF_DIALOGBOX);
    }

    size_t instancesBefore = 0;
};

TEST_F(StartupTest, ConfigureModeRunsTheConfigurationAndCleansUp) {
    for (const char* text : {"/c", "-C", "", "/s x"}) {
        saverWindow = 0x1234;
        EXPECT_EQ(Start(text), 1) << text;
        EXPECT_EQ(hostInstance, w16::kProgramInstance);
        EXPECT_STREQ(hostTexts.saverSection, "ScreenSaver.HostTest");
        EXPECT_EQ(helpMessage, RegisterWindowMessage("ScreenSaver.HostTest"));
        EXPECT_NE(helpMessage, 0);
        EXPECT_EQ(configClassesCalls, 1) << text;
        EXPECT_EQ(configClassesInstance, w16::kProgramInstance);
        EXPECT_EQ(saverWindow, 0) << text;  // configure mode has no saver window
        EXPECT_FALSE(HookInstalled());
        EXPECT_EQ(w16::LiveProcInstanceCount(), instancesBefore);
        configClassesCalls = 0;
    }
}

TEST_F(StartupTest, RefusedConfigurationStillEndsWithOne) {
    configClassesAnswer = 0;
    saverWindow = 0x1234;
    EXPECT_EQ(Start("/c"), 1);
    EXPECT_EQ(configClassesCalls, 1);
    EXPECT_EQ(saverWindow, 0x1234);  // no dialog was run
    EXPECT_EQ(w16::LiveProcInstanceCount(), instancesBefore);
}

// Without callable instances neither the hook nor the dialog can be made: no dialog, exit code 0.
TEST_F(StartupTest, NoCallableInstanceMeansNoDialog) {
    w16::faults::SetForTesting("MakeProcInstance");
    EXPECT_EQ(Start("/c"), 0);
    EXPECT_EQ(configClassesCalls, 0);
    EXPECT_FALSE(HookInstalled());
    EXPECT_EQ(w16::LiveProcInstanceCount(), instancesBefore);
}

// With no section name there is no help message, so no hook is installed and none is removed.
TEST_F(StartupTest, NoHelpMessageMeansNoHook) {
    w16::faults::SetForTesting("LoadString:1007");
    EXPECT_EQ(Start("/c"), 1);
    EXPECT_EQ(helpMessage, 0);
    EXPECT_FALSE(HookInstalled());
    EXPECT_EQ(w16::LiveProcInstanceCount(), instancesBefore);
}

}  // namespace
