// The end signals while a dialog is up: SIGTERM, SIGINT and SIGHUP end a protected saver whose unlock prompt
// (or the wrong-password notice over it) is up with status 0, and a configuration whose dialog, change-password
// dialog, help or message box is up with status 1, each as after any other end, and nothing is written to
// control.ini: not the settings changed in the dialog, not the password half typed.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "host_run.h"
#include "protected_profile.h"

namespace {

using namespace e2e;
using support::HeadlessRun;
using support::Outcome;

struct Case {
    const char* what;
    const char* mode;
    const char* script;  // what brings the dialog up, before the run waits for the signal
    size_t dialogs;      // then up
    int exitCode;
};

const Case kCases[] = {
    {"the unlock prompt, a password half typed", "/s", "key A\ntype pass\n", 1, 0},
    {"the wrong-password notice", "/s", "key A\ntype nope\nkey RETURN\n", 2, 0},
    {"the configuration dialog, settings changed", "/c", "type 1234\nkey alt+R\n", 1, 1},
    {"the F1 box", "/c", "type 1234\nkey F1\n", 2, 1},
    {"the change-password dialog, a new password typed", "/c",
     "key alt+S\ntype password\nkey TAB\ntype newone\nkey TAB\ntype newone\n", 2, 1},
    {"help beside the change-password dialog", "/c", "key alt+S\nkey F1\n", 2, 1},
};

TEST(EndSignals, EndADialogCleanlyAndStoreNothing) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const Program& program : kPrograms) {
            for (const Case& c : kCases) {
                SCOPED_TRACE(std::string(program.name) + ", " + c.what + ", " + strsignal(signal));
                HeadlessRun run;
                const std::string profile = support::ProtectedProfile(program.section);
                run.Folder().SetProfile(profile);
                // The second dump is waited for: once it is there, the first is whole.
                auto child = run.Start(program.path, {c.mode},
                                       std::string(c.script) + "windows @up.json\nwindows @ready.json\npause\n");
                ASSERT_TRUE(run.WaitForFile("ready.json", *child)) << child->Errors();
                EXPECT_EQ(WindowsOfClass(Windows(run, "up.json"), "#32770").size(), c.dialogs) << "the dialogs are up";
                child->Signal(signal);
                const Outcome outcome = run.Finish(*child);
                EXPECT_EQ(outcome.exitCode, c.exitCode) << Describe(outcome);
                EXPECT_EQ(outcome.errors, "");
                EXPECT_EQ(run.Folder().Profile(), profile);
                // No temporary file or lock of a write: none was begun.
                std::string listing = run.Folder().Listing();
                for (const std::string lock : {"TOVARA@headless.lock ", "KUNURA@headless.lock "})
                    if (const size_t at = listing.find(lock); at != std::string::npos) listing.erase(at, lock.size());
                EXPECT_EQ(listing, "control.ini ready.json run.script up.json ");
            }
        }
    }
}

}  // namespace
