// The savers' picture sources: each parses, has the size its saver draws it at, and converts.
#include <gtest/gtest.h>

#include <string>

#include "dib_writer.h"
#include "text_format.h"

namespace {

// One saver's animation: its frames are the files `stem`1.txt to `stem``frames`.txt, all of one
// size.
struct ArtSet {
    const char* saver;
    const char* stem;
    int frames;
    int width;
    int height;
};

// googletest finds this by the argument's type and shows the saver's name in its messages instead
// of the struct's raw bytes.
void PrintTo(const ArtSet& set, std::ostream* os) { *os << set.saver; }

std::string ArtPath(const std::string& saver, const std::string& file) {
    return std::string(W16_SOURCE_ROOT) + "/savers/" + saver + "/art/" + file;
}

class SaverFrames : public ::testing::TestWithParam<ArtSet> {};

TEST_P(SaverFrames, AreOpaqueFramesOfTheSaversSizeOnBlack) {
    const auto& set = GetParam();
    for (int k = 1; k <= set.frames; ++k) {
        const auto file = ArtPath(set.saver, set.stem + std::to_string(k) + ".txt");
        // Adds the file's name to any failure in this round, as one test goes through all the
        // frames.
        SCOPED_TRACE(file);
        sprite::Picture pic;
        // Stops the test when the file cannot be read, since the checks below need a picture.
        ASSERT_NO_THROW(pic = sprite::ReadPictureFile(file));
        EXPECT_EQ(pic.width, set.width);
        EXPECT_EQ(pic.height, set.height);
        EXPECT_NO_THROW(sprite::EncodeBmp(pic));  // refuses transparency
        // The last column and row, for the corner checks: 47 and 47 for a 48x48 frame.
        const int w = pic.width - 1, h = pic.height - 1;
        EXPECT_EQ(pic.At(0, 0), 0);
        EXPECT_EQ(pic.At(w, 0), 0);
        EXPECT_EQ(pic.At(0, h), 0);
        EXPECT_EQ(pic.At(w, h), 0);
    }
}

// The last argument names each test after its saver instead of by number, so a saver may stand in
// the list only once.
INSTANTIATE_TEST_SUITE_P(Savers, SaverFrames,
                         ::testing::Values(ArtSet{"tovara", "tovara", 8, 48, 48},
                                           ArtSet{"kunura", "kunura", 4, 32, 108}),
                         [](const auto& info) { return std::string(info.param.saver); });

class SaverIcon : public ::testing::TestWithParam<const char*> {};

TEST_P(SaverIcon, IsA32x32IconWithTransparentSurround) {
    const auto file = ArtPath(GetParam(), "icon.txt");
    sprite::Picture pic;
    ASSERT_NO_THROW(pic = sprite::ReadPictureFile(file));
    EXPECT_NO_THROW(sprite::EncodeIco(pic));  // refuses any size but 32x32
    EXPECT_EQ(pic.At(0, 0), sprite::kTransparent);
    EXPECT_EQ(pic.At(31, 0), sprite::kTransparent);
    EXPECT_EQ(pic.At(0, 31), sprite::kTransparent);
    EXPECT_EQ(pic.At(31, 31), sprite::kTransparent);
    int opaque = 0;
    // Each comparison adds 1 for a pixel that is not transparent. The figure must cover more than
    // an eighth of the icon, so at least 129 of its 1024 pixels.
    for (auto p : pic.pixels) opaque += p != sprite::kTransparent;
    EXPECT_GT(opaque, 32 * 32 / 8) << "the icon should show its figure";
}

INSTANTIATE_TEST_SUITE_P(Savers, SaverIcon, ::testing::Values("tovara", "kunura"));

}  // namespace
