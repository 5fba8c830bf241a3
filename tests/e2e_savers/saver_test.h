// What the savers' end-to-end tests share: the sprite frames as the build converted them, and checks of a
// run and of its captures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image.h"
#include "tick_captures.h"

namespace e2e {

// Frames "<prefix>1.bmp" ... "<prefix><count>.bmp" from `directory`.
inline std::vector<Image> LoadFrames(const std::string& directory, const std::string& prefix, int count) {
    std::vector<Image> frames;
    for (int i = 1; i <= count; ++i) {
        std::string error;
        frames.push_back(ReadBmp(directory + "/" + prefix + std::to_string(i) + ".bmp", &error));
        EXPECT_TRUE(error.empty()) << error;
    }
    return frames;
}

// The frames must tell themselves apart and show something, or a test could not see which one is drawn.
inline void ExpectDistinctFrames(const std::vector<Image>& frames, int width, int height) {
    for (size_t i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames[i].width, width) << "frame " << i;
        ASSERT_EQ(frames[i].height, height) << "frame " << i;
        EXPECT_TRUE(frames[i].AnyOtherThan(0, 0, width, height, kBlack)) << "frame " << i << " is all black";
        for (size_t j = 0; j < i; ++j) EXPECT_NE(frames[i].pixels, frames[j].pixels) << "frames " << j << ", " << i;
    }
}

// The program ended by itself with exit code 0 and every capture asked for is there.
inline ::testing::AssertionResult RanToTheEnd(const TickCaptures& run, const TickOptions& options) {
    if (!run.started || run.exitCode != 0 || run.screens.size() != options.ticks.size())
        return ::testing::AssertionFailure() << "exit code " << run.exitCode << ", " << run.screens.size() << " of "
                                             << options.ticks.size() << " captures; " << run.errors;
    return ::testing::AssertionSuccess();
}

inline void ExpectScreen(const TickCaptures& run, int tick, const Image& want) {
    auto found = run.screens.find(tick);
    if (found == run.screens.end()) {
        ADD_FAILURE() << "no capture after tick " << tick;
        return;
    }
    EXPECT_EQ(Difference(found->second, want), "") << "after tick " << tick;
}

// A profile section from key=value lines (code page 932, as the test files are compiled).
inline std::string Profile(const std::string& section, const std::vector<std::string>& lines) {
    std::string text = "[" + section + "]\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace e2e
