// Replays every fuzz target's seed corpus and every input that a target once failed on through the target's
// check, built here with the main compiler.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "checks.h"

namespace {

// Each name from CheckNames becomes a test of its own, which looks up the check by that name and
// runs it on the files in the folders of the same name. An empty answer is a pass.
class FuzzRegressions : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzRegressions, EveryKeptInputPasses) {
    const w16::fuzz::CheckFunction check = w16::fuzz::FindCheck(GetParam());
    ASSERT_NE(check, nullptr);
    size_t seeds = 0;
    for (const char* dir : {FUZZ_CORPUS_DIR, FUZZ_REGRESSIONS_DIR}) {
        const std::filesystem::path folder = std::filesystem::path(dir) / GetParam();
        // Either folder may be missing, but without seeds the count at the end fails the test.
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.front() == '.') continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(check(bytes), "") << entry.path();
            // Comparing with a std::string compares the paths' text, not their pointers. Kept
            // failures do not count as seeds.
            seeds += dir == std::string(FUZZ_CORPUS_DIR);
        }
    }
    EXPECT_GT(seeds, 0u) << "the target has no seed corpus";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions, ::testing::ValuesIn(w16::fuzz::CheckNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
