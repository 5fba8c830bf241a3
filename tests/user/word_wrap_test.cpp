// Word wrap: blanks, line feeds, words too long for a line, Japanese text with its line-breaking rules.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "system_font_width.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/word_wrap.h"

namespace usertest {
namespace {

using w16::user::WrapText;

std::vector<std::string> Lines(std::string_view text, int width) {
    std::vector<std::string> lines;
    for (const auto& line : WrapText(text, width, kSystemFontWidth))
        lines.emplace_back(text.substr(line.start, line.length));
    return lines;
}

std::vector<std::string> SjisLines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> lines;
    for (const char* line : utf8) lines.push_back(Sjis(line));
    return lines;
}

TEST(WordWrap, BreaksAtBlanksAndLineFeeds) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the quick brown fox", 80, {"the quick", "brown fox"}},
        {"ab   cd", 32, {"ab", "cd"}},  // the blanks at a break belong to no line
        {"ab cd", 1000, {"ab cd"}},
        {"abcdefghij", 32, {"abcd", "efgh", "ij"}},  // a word longer than the line breaks where it must
        {"ab cdefghij", 32, {"ab", "cdef", "ghij"}},
        {"  lead and trail  ", 1000, {"  lead and trail  "}},
        {"  indented words", 80, {"  indented", "words"}},
        {"  indented words", 72, {"  indente", "d words"}},  // leading blanks belong to the first word
        {"ab   ", 16, {"ab   "}},
        {"a\nb\r\nc\rd", 1000, {"a", "b", "c", "d"}},
        {"long line\nx", 40, {"long", "line", "x"}},
        {"", 100, {""}},
        {"a\n", 100, {"a", ""}},
        {"\n\n", 100, {"", "", ""}},
        {"abc", 0, {"a", "b", "c"}},  // at least one character a line, however narrow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " in " + std::to_string(c.width));
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
    const auto lines = WrapText("the quick brown fox", 80, kSystemFontWidth);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (w16::user::WrappedLine{0, 9, 72}));
    EXPECT_EQ(lines[1], (w16::user::WrappedLine{10, 9, 72}));
}

TEST(WordWrap, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks) {
    struct Case {
        const char* utf8;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"パスワードを入力してください。", 64, SjisLines({"パスワー", "ドを入力", "してくだ", "さい。"})},
        // "ー" and "。" do not start a line: the character before them goes down with them.
        {"パスワードを入力してください。", 48, SjisLines({"パス", "ワード", "を入力", "してく", "ださ", "い。"})},
        // Half-width katakana: the voiced-sound marks and the prolonged-sound mark stay with their letter.
        {"ﾊﾟｽﾜｰﾄﾞ", 16, SjisLines({"ﾊﾟ", "ｽ", "ﾜｰ", "ﾄﾞ"})},
        // Between Latin text and Japanese a line may break; not before a colon, not after an opening bracket.
        {"WinHelp()呼び出し", 80, SjisLines({"WinHelp()", "呼び出し"})},
        {"テスト:", 48, SjisLines({"テス", "ト:"})},
        {"「引用」です", 48, SjisLines({"「引", "用」で", "す"})},
        // A range keeps its wave dash; with no place to break, the line breaks where it must.
        {" (3～20) にん", 40, SjisLines({" (3～", "20)", "にん"})},
        {"古いパスワードが正しくありませんでした。.\n\n正しいパスワードを入力してください。", 320,
         SjisLines({"古いパスワードが正しくありませんでし", "た。.", "", "正しいパスワードを入力してください。"})},
        {"アア", 8, SjisLines({"ア", "ア"})},  // a double-byte character is never split, even when it is too wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.utf8) + " in " + std::to_string(c.width));
        EXPECT_EQ(Lines(Sjis(c.utf8), c.width), c.lines);
    }
}

struct Measure {
    int width = 0;
    size_t characters = 0;
};

Measure Measured(std::string_view bytes) {
    Measure m;
    for (size_t i = 0; i < bytes.size(); ++m.characters) {
        const size_t n = w16::cp932::CharBytes(bytes, i);
        m.width += kSystemFontWidth(bytes.substr(i, n));
        i += n;
    }
    return m;
}

// Seeded random texts: the lines cover the text in order, skip only blanks and line feeds, end on whole
// characters, and fit the width unless they hold a single character.
TEST(WordWrap, RandomTextsKeepEveryRule) {
    std::mt19937 random(7);
    const std::string pieces[] = {"a",        "word",     " ",    "  ",   "\n",   "\r\n", Sjis("あ"), Sjis("。"),
                                  Sjis("ー"), Sjis("「"), "\xB1", "\xDE", "\x83", "(",    ")"};
    for (int run = 0; run < 300; ++run) {
        std::string text;
        for (int i = static_cast<int>(random() % 30); i > 0; --i) text += pieces[random() % std::size(pieces)];
        const int width = static_cast<int>(random() % 80);
        SCOPED_TRACE(testing::PrintToString(text) + " in " + std::to_string(width));
        const auto lines = WrapText(text, width, kSystemFontWidth);
        std::vector<bool> boundary(text.size() + 1, false);
        for (size_t i = 0; i < text.size(); i += w16::cp932::CharBytes(text, i)) boundary[i] = true;
        boundary[text.size()] = true;
        size_t covered = 0;
        for (const auto& line : lines) {
            ASSERT_GE(line.start, covered);
            for (size_t i = covered; i < line.start; ++i)
                ASSERT_NE(std::string(" \r\n").find(text[i]), std::string::npos);
            ASSERT_TRUE(boundary[line.start]);
            ASSERT_TRUE(boundary[line.start + line.length]);
            const std::string_view bytes = std::string_view(text).substr(line.start, line.length);
            ASSERT_EQ(line.width, Measured(bytes).width);
            // Only blanks, or a single character, reach past the width.
            const Measure shown = Measured(bytes.substr(0, bytes.find_last_not_of(' ') + 1));
            if (shown.characters > 1) {
                ASSERT_LE(shown.width, width);
            }
            covered = line.start + line.length;
        }
        for (size_t i = covered; i < text.size(); ++i) ASSERT_NE(std::string(" \r\n").find(text[i]), std::string::npos);
    }
}

}  // namespace
}  // namespace usertest
