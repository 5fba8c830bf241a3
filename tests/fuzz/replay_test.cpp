// Replays the seed corpus and every input that the fuzzer once found failing through the same check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "profile_check.h"

namespace {

TEST(FuzzRegressions, EveryKeptInputPasses) {
    size_t replayed = 0;
    for (const char* dir : {FUZZ_CORPUS_DIR, FUZZ_REGRESSIONS_DIR}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.front() == '.') continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(w16::fuzz::CheckProfileEdit(bytes), "") << entry.path();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u) << "the seed corpus is missing";
}

}  // namespace
