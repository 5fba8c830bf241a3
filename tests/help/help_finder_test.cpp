// Where the help engine looks for a help file: the bare names it takes, the folders in their order for an
// installed program and for one in the build tree, and the first folder that holds the file winning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings_folder.h"
#include "w16/help/help_finder.h"

namespace {

namespace fs = std::filesystem;
using w16::help::FindHelpFile;
using w16::help::HelpFolders;

TEST(HelpFinder, TakesOnlyBareFileNames) {
    for (const char* name : {"control.hlp", "CONTROL.HLP", "a", ".hidden.hlp", "x.y.hlp"})
        EXPECT_TRUE(w16::help::IsBareHelpName(name)) << name;
    for (const char* name : {"", ".", "..", "../control.hlp", "sub/control.hlp", "/etc/passwd", "sub\\control.hlp",
                             "control.hlp/", "a..hlp"})
        EXPECT_FALSE(w16::help::IsBareHelpName(name)) << name;
}

TEST(HelpFinder, LooksInTheSettingsFolderThenBesideTheProgramThenInTheBuildTree) {
    const support::SettingsFolder settings(support::SettingsFolder::For::ThisProcess);
    // An installed program: the help folder from its bin/, and no build tree.
    EXPECT_EQ(HelpFolders("/opt/w16/bin/tovara"),
              (std::vector<std::string>{settings.Path(),
                                        (fs::path("/opt/w16/bin") / W16_HELP_DIR_FROM_PROGRAMS).lexically_normal()}));
    // This test runs from the build tree, which holds the build's control.hlp.
    const std::vector<std::string> here = HelpFolders(w16::help::ProgramPath());
    ASSERT_EQ(here.size(), 3u);
    EXPECT_EQ(here[0], settings.Path());
    EXPECT_EQ(FindHelpFile("control.hlp", here), std::string(W16_HELP_FILE_PATH));
    EXPECT_EQ(fs::path(here[2]), fs::path(W16_HELP_FILE_PATH).parent_path());
}

TEST(HelpFinder, TheFirstFolderThatHoldsTheFileHasIt) {
    const support::SettingsFolder scratch;
    const fs::path root = scratch.Path();
    for (const char* folder : {"first", "second", "third"}) fs::create_directories(root / folder);
    const auto put = [&](const std::string& where) { std::ofstream(root / where) << "x"; };
    put("second/both.hlp");
    put("third/both.hlp");
    put("third/last.hlp");
    fs::create_directories(root / "first/folder.hlp");  // a folder of that name is no file
    put("second/folder.hlp");
    put("outside.hlp");
    const std::vector<std::string> folders = {root / "first", root / "second", root / "third"};
    EXPECT_EQ(FindHelpFile("both.hlp", folders), (root / "second/both.hlp").string());
    EXPECT_EQ(FindHelpFile("last.hlp", folders), (root / "third/last.hlp").string());
    EXPECT_EQ(FindHelpFile("folder.hlp", folders), (root / "second/folder.hlp").string());
    EXPECT_EQ(FindHelpFile("none.hlp", folders), std::nullopt);
    // A name that would leave the folders finds nothing, though the file is there.
    EXPECT_EQ(FindHelpFile("../outside.hlp", folders), std::nullopt);
    EXPECT_EQ(FindHelpFile(root.string() + "/outside.hlp", folders), std::nullopt);
}

}  // namespace
