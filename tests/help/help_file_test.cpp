// The help file as the help engine reads it: topics by context number, every way a file can be malformed,
// and the file the build made from w16/help/control.txt.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "w16/formats/help_file.h"
#include "w16/kernel/cp932.h"

namespace {

using w16::help::HelpFile;
using w16::help::Parse;
using w16::help::Write;

const std::string kGood =
    "W16HELP 1\n"
    "TOPIC 9000\n"
    "TITLE \x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68\n"  // パスワード
    "PARA First paragraph.\n"
    "PARA \x82\xA0 and \xB1\n"
    "TOPIC 0\n"
    "TITLE Zero\n"
    "PARA Only one.\n"
    "END\n";

TEST(HelpFile, TopicsByContextNumberAndTheirBytesBack) {
    std::string error;
    const auto file = Parse(kGood, &error);
    ASSERT_TRUE(file) << error;
    ASSERT_EQ(file->topics.size(), 2u);
    const w16::help::Topic* password = file->Find(9000);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->title, "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68");
    EXPECT_EQ(password->paragraphs, (std::vector<std::string>{"First paragraph.", "\x82\xA0 and \xB1"}));
    ASSERT_NE(file->Find(0), nullptr);
    EXPECT_EQ(file->Find(0)->title, "Zero");
    // An unknown context number gives a null pointer, not the nearest topic.
    EXPECT_EQ(file->Find(9001), nullptr);
    // The same bytes come back, so the writer keeps the topics in file order: 9000 stays before 0.
    EXPECT_EQ(Write(*file), kGood);
}

TEST(HelpFile, MalformedFilesAreRejectedWithTheLine) {
    // Removes the first place where the text occurs. The text must be in kGood: otherwise find
    // returns npos and erase throws.
    const auto without = [](const std::string& line) {
        std::string bytes = kGood;
        bytes.erase(bytes.find(line), line.size());
        return bytes;
    };
    // Replaces the first occurrence, with the same need for a match. Taking the replacement as
    // std::string lets it hold a zero byte.
    const auto with = [](const std::string& line, const std::string& replacement) {
        std::string bytes = kGood;
        bytes.replace(bytes.find(line), line.size(), replacement);
        return bytes;
    };
    struct Case {
        std::string bytes;
        const char* error;  // the whole message
    };
    const Case cases[] = {
        {"", "line 1: this is not a help file (no \"W16HELP 1\" line)"},
        {with("W16HELP 1", "W16HELP 2"), "line 1: this is not a help file (no \"W16HELP 1\" line)"},
        {with("W16HELP 1\n", "W16HELP 1\r\n"), "line 1: this is not a help file (no \"W16HELP 1\" line)"},
        {kGood.substr(0, kGood.size() - 1), "line 9: the last line does not end with a line feed"},
        {without("END\n"), "line 9: the file ends without END"},
        {kGood + "PARA late\n", "line 10: there are lines after END"},
        {kGood + "\n", "line 10: there are lines after END"},
        {"W16HELP 1\nEND\n", "line 2: the file has no topic"},
        {with("TOPIC 0\n", "TOPIC 9000\n"), "line 6: topic 9000 is there twice"},
        {with("TOPIC 0\n", "TOPIC 00\n"), "line 6: the context number is not a number from 0 to 4294967295"},
        {with("TOPIC 0\n", "TOPIC 4294967296\n"), "line 6: the context number is not a number from 0 to 4294967295"},
        {with("TOPIC 0\n", "TOPIC -1\n"), "line 6: the context number is not a number from 0 to 4294967295"},
        {with("TOPIC 0\n", "TOPIC 0 \n"), "line 6: the context number is not a number from 0 to 4294967295"},
        {with("TOPIC 0\n", "topic 0\n"), "line 6: expected TOPIC or END"},
        {without("TITLE Zero\n"), "line 7: expected TITLE ..."},
        {with("TITLE Zero", "TITLE "), "line 7: the text is empty"},
        {without("PARA Only one.\n"), "line 8: topic 0 has no PARA"},
        {with("PARA Only one.", "PARA Only\tone."), "line 8: the text holds the control byte 9 at 4"},
        {with("PARA Only one.", std::string("PARA Only\0one.", 14)), "line 8: the text holds the control byte 0 at 4"},
        {with("PARA Only one.", "PARA Only one\x83"), "line 8: the text holds a lead byte without its trail byte at 8"},
        {with("PARA Only one.", "PARA \x83 one"), "line 8: the text holds a lead byte without its trail byte at 0"},
        {with("PARA First", "PARAFirst"), "line 4: topic 9000 has no PARA"},
        {"W16HELP 1\nTOPIC 1\n", "line 3: the file ends before the topic's TITLE"},
    };
    for (const Case& c : cases) {
        // Prints the bytes with escapes, so control and lead bytes stay readable in a failure.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::string error;
        EXPECT_FALSE(Parse(c.bytes, &error));
        EXPECT_EQ(error, c.error);
    }
    // However it is cut, a file never reads as a shorter one.
    for (size_t size = 0; size < kGood.size(); ++size) EXPECT_FALSE(Parse(kGood.substr(0, size))) << size;
}

TEST(HelpFile, TheWriterRefusesWhatTheReaderWouldRefuse) {
    HelpFile file = *Parse(kGood);
    struct Case {
        const char* what;
        std::function<void(HelpFile&)> spoil;
        const char* error;
    };
    // Each change makes one fault in a good file. The messages count paragraphs from 1 and bytes
    // from 0: paragraphs[1] = "a\nb" is reported as paragraph 2 with the control byte at 1.
    const Case cases[] = {
        {"no topic", [](HelpFile& f) { f.topics.clear(); }, "the file has no topic"},
        {"a context twice", [](HelpFile& f) { f.topics[1].context = 9000; }, "topic 9000 is there twice"},
        {"no title", [](HelpFile& f) { f.topics[1].title.clear(); }, "topic 0: its title is empty"},
        {"no paragraph", [](HelpFile& f) { f.topics[1].paragraphs.clear(); }, "topic 0 has no paragraph"},
        {"a line feed in a paragraph", [](HelpFile& f) { f.topics[0].paragraphs[1] = "a\nb"; },
         "topic 9000: paragraph 2 holds the control byte 10 at 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy for each case, so that the faults do not add up.
        HelpFile spoilt = file;
        c.spoil(spoilt);
        std::string error;
        // The writer checks before it returns any bytes: a file that the reader would reject gives
        // no result, only the message.
        EXPECT_FALSE(Write(spoilt, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(HelpFile, TheBuildsFileHasThePasswordTopic) {
    // Binary mode, since the reader refuses "\r\n" and has to see the bytes as they are on disk.
    std::ifstream in(W16_HELP_FILE_PATH, std::ios::binary);
    ASSERT_TRUE(in) << W16_HELP_FILE_PATH;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto file = Parse(bytes, &error);
    ASSERT_TRUE(file) << error;
    const w16::help::Topic* topic = file->Find(9000);
    ASSERT_NE(topic, nullptr);
    // The file holds code page 932 and this source UTF-8, so texts are converted before they are
    // compared.
    EXPECT_EQ(w16::cp932::ToUtf8(topic->title), "スクリーン セーバーのパスワード");
    std::string text;
    // The line feed keeps a phrase from matching across the end of one paragraph and the start of
    // the next.
    for (const std::string& paragraph : topic->paragraphs) text += w16::cp932::ToUtf8(paragraph) + "\n";
    // What a user must learn there: setting it, changing it, what it guards and what not, one for both savers.
    for (const char* said : {"初めてパスワードを設定するには", "パスワードを変更するには", "パスワードは解除されます",
                             "画面のロックではありません", "トヴァラとクヌラの両方で使われます", "xscreensaver"}) {
        EXPECT_NE(text.find(said), std::string::npos) << said;
    }
    // Source lines join without a blank inside Japanese text.
    EXPECT_EQ(text.find("に 触れても"), std::string::npos);
    // The check above would also pass if the sentence were gone; this one makes sure it is there,
    // joined.
    EXPECT_NE(text.find("キーボードやマウスに触れても"), std::string::npos);
}

}  // namespace
