// The help compiler's source: topics, paragraphs from joined lines, texts in code page 932, and each fault
// with its line.
#include <gtest/gtest.h>

#include <string>

#include "error.h"
#include "help_source.h"

namespace {

// Blanks at both ends of a line are dropped. An empty line, or one with only a tab, ends the
// paragraph, and several in a row add no empty paragraph. A comment line is skipped as if it were
// not there, so the lines around it still join.
TEST(HelpSource, TopicsAndParagraphsFromLines) {
    const auto file = hc::CompileSource(
        "# a comment\r\n"
        "\n"
        ".topic 9000   Password help  \r\n"
        "  An English line\r\n"
        "joined with a blank.\n"
        "\n"
        "\n"
        "パスワードを\n"
        "入力します。\n"
        "\t\n"
        "[OK] を\n"
        "# comments do not end a paragraph\n"
        "押します。\n"
        ".topic 0 ｷｬﾝｾﾙ\n"
        "Last\n",
        "help.txt");
    ASSERT_EQ(file.topics.size(), 2u);
    const auto& first = file.topics[0];
    EXPECT_EQ(first.context, 9000u);
    EXPECT_EQ(first.title, "Password help");
    EXPECT_EQ(first.paragraphs,
              (std::vector<std::string>{
                  "An English line joined with a blank.",
                  // パスワードを入力します。: Japanese lines join without a blank
                  "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xDC\x82\xB7\x81\x42",
                  "[OK] \x82\xF0\x89\x9F\x82\xB5\x82\xDC\x82\xB7\x81\x42",  // [OK] を押します。
              }));
    // 0 is a valid context number, not a sign for "none".
    EXPECT_EQ(file.topics[1].context, 0u);
    // Half-width katakana take one byte each in code page 932: five characters, five bytes.
    EXPECT_EQ(file.topics[1].title, "\xB7\xAC\xDD\xBE\xD9");
    EXPECT_EQ(file.topics[1].paragraphs, std::vector<std::string>{"Last"});
}

TEST(HelpSource, FaultsStopTheBuildAtTheirLine) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    // A topic without text shows only when the next topic or the end of the source comes, yet the
    // error names the line of its .topic. A second topic with the same number is reported at the
    // second one. A source without any topic names the last line read, which is 0 for an empty
    // source.
    const Case cases[] = {
        {"", 0, "the source has no .topic"},
        {"# only a comment\n", 1, "the source has no .topic"},
        {"\ntext first\n.topic 1 T\n", 2, "text before the first .topic"},
        {".topic 1 T\ntext\n.title x\n", 3, "unknown directive '.title'"},
        {".topics 1 T\n", 1, "unknown directive '.topics'"},
        {".topic\n", 1, ".topic needs a context number from 0 to 4294967295 (no leading zeros) and a title"},
        {".topic 09000 T\n", 1, ".topic needs a context number"},
        {".topic x T\n", 1, ".topic needs a context number"},
        {".topic 4294967296 T\n", 1, ".topic needs a context number"},
        {".topic 7\ntext\n", 1, "topic 7 has no title"},
        {".topic 7 T\na\n.topic 7 U\nb\n", 3, "topic 7 is there twice"},
        {".topic 7 T\n\n.topic 8 U\nb\n", 1, "topic 7 has no text"},
        {".topic 7 T\na\n.topic 8 U\n", 3, "topic 8 has no text"},
        {".topic 7 T\n\nprice 5 €\n", 3, "U+20AC"},                   // no code page 932 form
        {".topic 7 T\n\nsplit\nwith a\ttab\n", 3, "control byte 9"},  // a paragraph's faults name its first line
        {".topic 7 \xE3\x81\n", 1, "not valid UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            // The result is dropped, since only the exception matters.
            hc::CompileSource(c.source, "help.txt");
            // Reached only when nothing was thrown; without it a fault that goes unnoticed would
            // pass the test.
            ADD_FAILURE() << "no error, expected: " << c.message;
        } catch (const rc::RcError& e) {
            EXPECT_EQ(e.file(), "help.txt");
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
