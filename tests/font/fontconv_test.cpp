// fontconv on broken and minimal hex files: a clear message, a failing exit status and an untouched output.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the fontconv program as a child process on small hex files and checks its exit status, its
// messages and the file it writes. SetUp plants known text in out.cpp, Run starts the program
// through the shell and loads stderr_, and the tests then read out.cpp to see whether it was kept
// or replaced. A file that cannot be opened reads as empty text here, so it fails the comparison
// with the planted text.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the file is complete before fontconv
// is started.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A glyph has 16 rows at 4 pixels per hex digit: 32 digits for width 8, and 64 for any other width
// passed.
std::string Line(unsigned code, int width, char digit = '0') {
    char name[16];
    std::snprintf(name, sizeof name, "%04X:", code);
    return name + std::string(width == 8 ? 32 : 64, digit) + "\n";
}

// Every glyph the single-byte cells need, blank.
std::string SingleByteGlyphs() {
    std::string text;
    for (unsigned c = 0x20; c <= 0x7E; ++c) {
        // Bytes 0x5C and 0x7E show the yen sign and the overline, so those glyphs are added below
        // under their own code points.
        if (c != 0x5C && c != 0x7E) text += Line(c, 8);
    }
    text += Line(0x00A5, 8) + Line(0x203E, 8);
    for (unsigned c = 0xFF61; c <= 0xFF9F; ++c) text += Line(c, 8);
    return text;
}

class FontconvTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this must be a writable array, not a pointer to
        // a literal.
        char pattern[] = "/tmp/fontconv_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        WriteAll(dir_ / "out.cpp", "previous tables\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs fontconv on `input` (a file in the test folder); returns its exit status and keeps its stderr.
    int Run(const std::string& input) {
        const std::string command = std::string("'") + FONTCONV_PATH + "' '" + (dir_ / input).string() + "' '" +
                                    (dir_ / "out.cpp").string() + "' 2>'" + (dir_ / "stderr").string() + "'";
        const int status = std::system(command.c_str());
        stderr_ = ReadAll(dir_ / "stderr");
        // std::system returns a wait status, not the exit code itself. The -1 matches neither 0
        // nor 1, so an abnormal end fails either expectation.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir_;
    std::string stderr_;
};

TEST_F(FontconvTest, BadInputFailsWithAClearMessageAndKeepsTheOutput) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string glyphs = SingleByteGlyphs();
    std::string wideA = glyphs;
    // Only the width of "A" changes; the font stays complete, so no missing glyph can be reported
    // instead.
    wideA.replace(wideA.find(Line(0x41, 8)), Line(0x41, 8).size(), Line(0x41, 16));
    const Case cases[] = {
        {"empty", "", "no glyphs"},
        {"short bitmap", "0041:0000\n", "line 1: malformed glyph line"},
        {"odd bitmap length", Line(0x41, 8).substr(0, 30) + "0\n", "line 1: malformed"},
        {"not hex", Line(0x41, 8) + Line(0x42, 8) + "0043:00000000000000000000000000000G00\n", "line 3: malformed"},
        {"no colon", "004100000000000000000000000000000000\n", "line 1: malformed"},
        {"code point too long", "1234567:" + std::string(32, '0') + "\n", "line 1: malformed"},
        {"code point twice", Line(0x41, 8) + "\n" + Line(0x41, 8), "line 3: U+0041 is already defined on line 1"},
        {"no yen sign", glyphs.substr(0, glyphs.find("00A5:")), "no glyph for U+00A5"},
        {"wide ASCII", wideA, "U+0041 is 16 pixels wide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir_ / "in.hex", c.text);
        EXPECT_EQ(Run("in.hex"), 1);
        EXPECT_NE(stderr_.find("fontconv: "), std::string::npos) << stderr_;
        EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
        EXPECT_EQ(ReadAll(dir_ / "out.cpp"), "previous tables\n");
        EXPECT_FALSE(fs::exists(dir_ / "out.cpp.tmp"));
    }
}

TEST_F(FontconvTest, MissingInputIsNamed) {
    EXPECT_EQ(Run("absent.hex"), 1);
    EXPECT_NE(stderr_.find("cannot read " + (dir_ / "absent.hex").string()), std::string::npos) << stderr_;
    EXPECT_EQ(ReadAll(dir_ / "out.cpp"), "previous tables\n");
}

TEST_F(FontconvTest, MinimalFontWritesTheTables) {
    // CRLF line ends and a trailing blank line are accepted; あ and Α make two distinct glyphs.
    std::string text = SingleByteGlyphs() + Line(0x3042, 16, 'F') + Line(0x0391, 8, '1') + "\n";
    // After the insert the newline sits at at + 1, so the search resumes at at + 2; one position
    // earlier it would find the same newline forever.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, 1, '\r');
    WriteAll(dir_ / "in.hex", text);
    ASSERT_EQ(Run("in.hex"), 0) << stderr_;
    EXPECT_EQ(stderr_, "");
    const std::string tables = ReadAll(dir_ / "out.cpp");
    for (const char* name : {"kHalfGlyphs[]", "kHalfIndex[256]", "kFullGlyphs[]", "kLeadRow[256]", "kFullIndex[]"})
        EXPECT_NE(tables.find(name), std::string::npos) << name;
    // The fill digits F and 1 give the two glyphs different bitmaps, so they count as two.
    EXPECT_NE(tables.find("2 distinct double-byte glyphs"), std::string::npos) << tables.substr(0, 300);
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp.tmp"));
}

}  // namespace
