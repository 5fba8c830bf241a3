// Both programs started for configuration end with exit code 1.
#include <string>

#include "saver_test.h"

namespace e2e {
namespace {

// Pins a stand-in: until the dialogs land (the template of dialog 2003 and the dialog manager that runs it)
// no configuration dialog comes up; the program says why on stderr and ends with 1. With the dialogs this
// becomes the dialog's own run, closed with Escape.
TEST(ConfigureMode, StandInNoDialogComesUpAndItExitsWithOne) {
    for (const char* program : {TOVARA_PROGRAM, KUNURA_PROGRAM}) {
        for (const char* argument : {"/c", "-C", ""}) {
            SCOPED_TRACE(std::string(program) + " \"" + argument + "\"");
            TickOptions options;
            options.program = program;
            options.argument = argument;
            const TickCaptures run = CaptureTicks(options);
            ASSERT_TRUE(run.started) << run.errors;
            EXPECT_EQ(run.exitCode, 1) << run.errors;
            EXPECT_EQ(run.errors.rfind("w16: dialog #2003: ", 0), 0u) << run.errors;
        }
    }
}

}  // namespace
}  // namespace e2e
