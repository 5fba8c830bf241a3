// The w16rc program on files: exit codes, the generated source and depfile, and that a faulty input leaves
// no output behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "rc_test_support.h"
#include "tool_folder.h"

namespace fs = std::filesystem;

namespace {

using toolsupport::ReadFile;
using toolsupport::WriteFile;

class RcTool : public toolsupport::ToolFolder {
protected:
    void SetUp() override {
        ToolFolder::SetUp();
        WriteFile(dir_ / "src/app.rc",
                  "#include \"ids.h\"\n"
                  "STRINGTABLE BEGIN IDS_NAME, \"スクリーン セーバー\" END\n"
                  "FRAME1_DIB BITMAP \"frame1.bmp\"\n"
                  "IDI_APP ICON \"app.ico\"\n");
        WriteFile(dir_ / "src/inc/ids.h", "#define IDS_NAME 1002\n#define IDI_APP 100\n");
        WriteFile(dir_ / "src/app.def", "NAME APP\nDESCRIPTION 'SCRNSAVE : トヴァラ'\nEXPORTS\n  PROC @1\n");
        WriteFile(dir_ / "gen/frame1.bmp", rctest::MakeBmp(48, 48, 4));
        WriteFile(dir_ / "gen/app.ico", rctest::MakeIco(32));
    }
    int Run(const std::string& arguments) { return ToolFolder::Run(W16RC_PATH, arguments); }

    static constexpr const char* kArguments = "-I src/inc -Igen --depfile out/app.d -o out/app.cpp src/app.rc src/app.def";
};

TEST_F(RcTool, GoodInputGivesTheSourceAndADepfileOfEveryFileRead) {
    fs::create_directories(dir_ / "out");
    ASSERT_EQ(Run(kArguments), 0) << errors_;
    EXPECT_EQ(errors_, "");
    const std::string cpp = ReadFile(dir_ / "out/app.cpp");
    EXPECT_NE(cpp.find("{6, 1002, nullptr, kData0, 19}"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("{2, 0, \"FRAME1_DIB\", kData1, 1256}"), std::string::npos);
    EXPECT_NE(cpp.find("{3, 100, nullptr, kData2, 744}"), std::string::npos);
    EXPECT_NE(cpp.find("\"SCRNSAVE : \\203g\\203\\224\\203\\100\\203\\211\""), std::string::npos);

    const std::string depfile = ReadFile(dir_ / "out/app.d");
    EXPECT_EQ(depfile.rfind("out/app.cpp:", 0), 0u) << depfile;
    for (const char* file : {"src/app.rc", "src/inc/ids.h", "gen/frame1.bmp", "gen/app.ico", "src/app.def"})
        EXPECT_NE(depfile.find((fs::canonical(dir_) / file).string()), std::string::npos) << file << "\n" << depfile;
    EXPECT_EQ(FilesIn(dir_ / "out"), (std::vector<std::string>{"app.cpp", "app.d"}));

    // The same input again gives the same bytes.
    ASSERT_EQ(Run(kArguments), 0) << errors_;
    EXPECT_EQ(ReadFile(dir_ / "out/app.cpp"), cpp);
}

TEST_F(RcTool, AFaultyInputLeavesNoOutput) {
    fs::create_directories(dir_ / "out");
    std::string bmp = rctest::MakeBmp(48, 48, 4);
    rctest::Poke16(bmp, 26, 2);
    WriteFile(dir_ / "gen/frame1.bmp", bmp);
    EXPECT_EQ(Run(kArguments), 1);
    EXPECT_EQ(errors_, "src/app.rc:3: bad bitmap file 'frame1.bmp': planes is 2, must be 1\n");
    EXPECT_TRUE(FilesIn(dir_ / "out").empty());

    WriteFile(dir_ / "gen/frame1.bmp", rctest::MakeBmp(48, 48, 4));
    WriteFile(dir_ / "src/app.def", "NAME APP\nEXPORTS\n  PROC\n");
    EXPECT_EQ(Run(kArguments), 1);
    EXPECT_EQ(errors_, "src/app.def:3: export PROC has no @ordinal\n");
    EXPECT_TRUE(FilesIn(dir_ / "out").empty());
}

TEST_F(RcTool, AFaultyInputKeepsTheOutputOfTheLastGoodBuild) {
    fs::create_directories(dir_ / "out");
    ASSERT_EQ(Run(kArguments), 0) << errors_;
    const std::string cpp = ReadFile(dir_ / "out/app.cpp");
    const std::string depfile = ReadFile(dir_ / "out/app.d");
    WriteFile(dir_ / "src/inc/ids.h", "#define IDI_APP 100\n");  // IDS_NAME is gone
    EXPECT_EQ(Run(kArguments), 1);
    EXPECT_EQ(errors_, "src/app.rc:2: 'IDS_NAME' is not a defined number\n");
    EXPECT_EQ(ReadFile(dir_ / "out/app.cpp"), cpp);
    EXPECT_EQ(ReadFile(dir_ / "out/app.d"), depfile);
    EXPECT_EQ(FilesIn(dir_ / "out"), (std::vector<std::string>{"app.cpp", "app.d"}));
}

TEST_F(RcTool, WrongArgumentsShowTheUsage) {
    for (const char* arguments : {"", "src/app.rc src/app.def", "-o out.cpp src/app.rc", "-x -o o.cpp a.rc a.def",
                                  "-o"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_NE(errors_.find("usage: w16rc"), std::string::npos);
    }
    EXPECT_EQ(Run("-o out.cpp missing.rc src/app.def"), 1);
    EXPECT_EQ(errors_, "missing.rc:0: cannot read the file\n");
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
}

}  // namespace
