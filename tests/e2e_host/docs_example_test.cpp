// The headless display's example script, as the documentation gives it, run on the screen size the
// documentation's command line sets: it ends the saver with its last line, after it has written every file it
// names, so that a reader who copies it gets what the page promises.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

#include "host_run.h"

namespace {

using namespace e2e;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first fenced block after the line "Example:", and the files its lines name, each made "@NAME" so that
// they go into the run's own folder.
std::string ExampleScript(const std::string& page) {
    const size_t example = page.find("\nExample:\n");
    if (example == std::string::npos) return "";
    const size_t open = page.find("```\n", example);
    const size_t close = open == std::string::npos ? open : page.find("\n```", open + 4);
    if (close == std::string::npos) return "";
    const std::string block = page.substr(open + 4, close - open - 4) + "\n";
    return std::regex_replace(block, std::regex(R"(^(capture|windows) (\S+)$)", std::regex::multiline), "$1 @$2");
}

TEST(Documentation, TheHeadlessExampleRunsToItsEndAndWritesWhatItNames) {
    const std::string page = ReadFile(W16_SOURCE_DIR "/docs/headless.md");
    ASSERT_NE(page.find("W16_SCREEN=800x600 W16_SCRIPT=demo.script"), std::string::npos)
        << "the page's command line changed: change the screen size here with it";
    const std::string script = ExampleScript(page);
    ASSERT_NE(script.find("capture @later.bmp"), std::string::npos) << script;

    const support::HeadlessRun run;
    const support::Outcome outcome = run.Run(kTovara.path, {"/s"}, script, {"W16_SCREEN=800x600"});
    EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
    const std::string start = run.Read("start.bmp"), later = run.Read("later.bmp");
    EXPECT_FALSE(start.empty());
    EXPECT_FALSE(later.empty()) << "the saver ended before the later capture";
    EXPECT_NE(start, later) << "the figures did not move in a second";
    EXPECT_TRUE(SaverRunning(Windows(run, "start.json")));
}

}  // namespace
