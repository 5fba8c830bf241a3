// Bad input stops spriteconv with FILE:LINE: message, exit code 1 and no output written.
#include "sprite_test_files.h"

namespace sprite_test {
namespace {

// One faulty picture and the complaint it must cause.
struct BadInput {
    const char* name;
    const char* mode;
    std::string text;
    // Counted from 1 over the whole text, head included.
    int line;
    // Searched for anywhere in the message, so a case may give just the part that matters.
    const char* says;
};

// The cases count on these five lines: a line added here moves every expected number of the cases
// that use it. It must also stay above kBadInputs, whose initialisation copies it.
const std::string kHead = "size 3 2\nkey . 0\nkey W 15\nkey _ transparent\nrows\n";  // rows start on line 6

// Rows of the right width for an icon, all transparent, so that their number is the one thing
// wrong.
std::string iconRows(int rows) {
    std::string s;
    for (int i = 0; i < rows; ++i) s += std::string(32, '_') + "\n";
    return s;
}

const BadInput kBadInputs[] = {
    {"RowTooShort", "bmp", kHead + "...\nWW\n", 7, "row is 2 pixels wide, size says 3"},
    {"RowTooLong", "bmp", kHead + "....\n...\n", 6, "row is 4 pixels wide, size says 3"},
    {"UnknownCharacter", "bmp", kHead + "...\n.x.\n", 7, "unknown character 'x' at column 2"},
    {"NonAsciiCharacter", "bmp", kHead + "..\xE3\n...\n", 6, "unknown character byte 0xE3 at column 3"},
    {"TooFewRows", "bmp", kHead + "...\n", 7, "picture ends after 1 rows, size says 2"},
    {"TooManyRows", "bmp", kHead + "...\n...\n\n...\n", 9, "more rows than the 2 the size declares"},
    {"BlankLineInsideRows", "bmp", kHead + "...\n\n...\n", 7, "row is 0 pixels wide"},
    {"NoRowsLine", "bmp", "size 3 2\nkey . 0\n", 2, "no 'rows' line"},
    {"RowsBeforeSize", "bmp", "key . 0\nrows\n...\n", 2, "'rows' before 'size'"},
    {"SizeTwice", "bmp", "size 3 2\nsize 3 2\n", 2, "size given twice (first on line 1)"},
    {"SizeMalformed", "bmp", "size 3\n", 1, "expected 'size WIDTH HEIGHT'"},
    {"SizeZero", "bmp", "size 0 2\n", 1, "outside 1..1024"},
    {"UnknownColour", "bmp", "size 3 2\nkey . 16\n", 2, "unknown colour '16'"},
    {"KeyTwice", "bmp", "size 3 2\nkey . 0\nkey . 1\n", 3, "key '.' mapped twice"},
    {"KeyTooLong", "bmp", "size 3 2\nkey .. 0\n", 2, "expected 'key CHARACTER COLOUR"},
    {"UnknownStatement", "bmp", "size 3 2\ncolour . 0\n", 2, "unknown statement 'colour'"},
    {"TransparentInBitmap", "bmp", kHead + "...\n._.\n", 7, "transparent pixel at column 2"},
    {"IconNot32x32", "ico", kHead + "...\n...\n", 1, "an icon must be 32x32, this picture is 3x2"},
    {"IconShort", "ico", "size 32 32\nkey _ transparent\nrows\n" + iconRows(31), 35, "ends after 31 rows"},
};

// ScratchDir is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class SpriteBadInput : public ScratchDir, public ::testing::WithParamInterface<BadInput> {};

TEST_P(SpriteBadInput, ReportsFileLineAndWritesNothing) {
    const auto& c = GetParam();
    const auto in = WriteText("bad.txt", c.text);
    const auto out = Path("bad.out");
    EXPECT_EQ(Run(c.mode, in, out), 1);
    const std::string where = in + ":" + std::to_string(c.line) + ": ";
    // rfind from position 0 can match only at the start, so this checks that the message begins
    // with the file and line.
    EXPECT_EQ(err_.rfind(where, 0), 0u) << err_;
    EXPECT_NE(err_.find(c.says), std::string::npos) << err_;
    EXPECT_EQ(err_.back(), '\n');
    EXPECT_FALSE(fs::exists(out));
    // The input is the one entry allowed, so a temporary file left behind fails the test too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "stray file left";
}

// The case names become parts of the test names: each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteBadInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

using SpriteFailures = ScratchDir;

TEST_F(SpriteFailures, MissingInputFileIsReportedAsLineZero) {
    const auto in = Path("absent.txt");
    EXPECT_EQ(Run("bmp", in, Path("out.bmp")), 1);
    EXPECT_EQ(err_, in + ":0: cannot open: No such file or directory\n");
    EXPECT_FALSE(fs::exists(Path("out.bmp")));
}

TEST_F(SpriteFailures, FailedRunLeavesAnExistingOutputUntouched) {
    const auto out = WriteText("keep.bmp", "previous build");
    // The '?' has no key, so the run fails in the picture's last row, after valid input has been
    // read.
    const auto in = WriteText("bad.txt", kHead + "...\n.?.\n");
    EXPECT_EQ(Run("bmp", in, out), 1);
    EXPECT_EQ(ReadBytes(out),
              (std::vector<std::uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's', ' ', 'b', 'u', 'i', 'l', 'd'}));
}

TEST_F(SpriteFailures, UnwritableOutputIsReportedAgainstTheOutput) {
    const auto in = WriteText("ok.txt", kHead + "...\n...\n");
    // Nothing here makes these folders, and the tool is expected not to make them either.
    const auto out = Path("no/such/dir/x.bmp");
    EXPECT_EQ(Run("bmp", in, out), 1);
    EXPECT_EQ(err_.rfind(out + ":0: cannot write", 0), 0u) << err_;
}

TEST_F(SpriteFailures, BadUsageExplainsTheCommands) {
    // a.txt is not written, yet the code is 2 and not the 1 of a missing input: the mode is judged
    // first.
    EXPECT_EQ(Run("png", Path("a.txt"), Path("a.png")), 2);
    EXPECT_NE(err_.find("usage: spriteconv bmp IN.txt OUT.bmp"), std::string::npos);
    std::ostringstream err;
    // Run takes a mode and two paths, so a call with too few arguments has to go to the tool's
    // entry function directly.
    EXPECT_EQ(sprite::RunSpriteconv({"bmp", "only-one"}, err), 2);
}

}  // namespace
}  // namespace sprite_test
