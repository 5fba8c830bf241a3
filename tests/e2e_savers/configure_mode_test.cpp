// Both programs started for configuration end with exit code 1, the dialog having run or not.
#include <string>

#include "saver_test.h"

namespace e2e {
namespace {

TEST(ConfigureMode, ExitsWithOne) {
    for (const char* program : {TOVARA_PROGRAM, KUNURA_PROGRAM}) {
        for (const char* argument : {"/c", "-C", ""}) {
            SCOPED_TRACE(std::string(program) + " \"" + argument + "\"");
            SaverOptions options;
            options.program = program;
            options.argument = argument;
            const SaverRun run = RunSaver(options);
            ASSERT_TRUE(run.started) << run.errors;
            EXPECT_EQ(run.exitCode, 1) << run.errors;
        }
    }
}

}  // namespace
}  // namespace e2e
