// The w16hc program on files: the help file it writes, and that a faulty source or a wrong call leaves the
// output as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_folder.h"
#include "w16/formats/help_file.h"

namespace {

using toolsupport::ReadFile;
using toolsupport::WriteFile;

// Runs the built w16hc in a folder that starts with one good source, help.txt. The exit status
// tells the outcomes apart: 0 for a written file, 1 for a source that is faulty or cannot be read,
// 2 for wrong arguments.
class HelpTool : public toolsupport::ToolFolder {
protected:
    void SetUp() override {
        ToolFolder::SetUp();
        WriteFile(dir_ / "help.txt", ".topic 9000 パスワード\nパスワードを\n設定します。\n");
    }
    // Hides the base class's Run and fixes the program, so the tests pass only the arguments.
    int Run(const std::string& arguments) { return ToolFolder::Run(W16HC_PATH, arguments); }
};

TEST_F(HelpTool, WritesTheHelpFileInCodePage932) {
    ASSERT_EQ(Run("-o control.hlp help.txt"), 0) << errors_;
    EXPECT_EQ(errors_, "");
    EXPECT_EQ(ReadFile(dir_ / "control.hlp"),
              "W16HELP 1\n"
              "TOPIC 9000\n"
              "TITLE \x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68\n"
              "PARA \x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68\x82\xF0\x90\xDD\x92\xE8\x82\xB5\x82\xDC\x82\xB7\x81\x42\n"
              "END\n");
    // The reader must accept the file too, which ties the compiler's output to the format the help
    // engine reads.
    EXPECT_TRUE(w16::help::Parse(ReadFile(dir_ / "control.hlp")));
}

TEST_F(HelpTool, AFaultySourceKeepsTheLastGoodFile) {
    ASSERT_EQ(Run("-o control.hlp help.txt"), 0) << errors_;
    // The bytes to compare with after each failed run.
    const std::string good = ReadFile(dir_ / "control.hlp");
    WriteFile(dir_ / "help.txt", ".topic 9000 T\n\n.topic 9000 U\ntext\n");
    EXPECT_EQ(Run("-o control.hlp help.txt"), 1);
    EXPECT_EQ(errors_, "help.txt:1: topic 9000 has no text\n");
    EXPECT_EQ(ReadFile(dir_ / "control.hlp"), good);
    EXPECT_EQ(Run("-o control.hlp missing.txt"), 1);
    EXPECT_EQ(errors_, "missing.txt:0: cannot read the file\n");
    EXPECT_EQ(ReadFile(dir_ / "control.hlp"), good);
    // A failed run leaves no partial or temporary file beside the two.
    EXPECT_EQ(FilesIn(dir_), (std::vector<std::string>{"control.hlp", "help.txt"}));
}

TEST_F(HelpTool, WrongArgumentsShowTheUsage) {
    for (const char* arguments :
         {"", "help.txt", "-o out.hlp", "-o out.hlp a.txt b.txt", "-x -o out.hlp help.txt", "-o"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_NE(errors_.find("usage: w16hc -o OUT.hlp SOURCE.txt"), std::string::npos) << errors_;
    }
    // A wrong call writes nothing, even where -o names an output.
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"help.txt"});
}

}  // namespace
