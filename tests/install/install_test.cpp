// What installing puts on a machine, from the build's own installation rules: every file in its place, the
// desktop entries as the desktop's validator takes them, the manual pages as the manual reader shows them,
// the icon's pictures at their sizes; and the Debian package made of the same rules, its contents listed,
// installed into a scratch root of the test's own and removed again without a trace. Nothing here touches
// the machine's own system.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"
#include "settings_folder.h"

namespace {

namespace fs = std::filesystem;

struct Ran {
    int status = -1;
    std::string output, errors;
};

Ran RunCommand(const std::vector<std::string>& argv, const support::Environment& environment = {}) {
    support::Process process(argv, environment);
    Ran ran;
    ran.status = process.WaitExit(120000);
    ran.output = process.Output();
    ran.errors = process.Errors();
    return ran;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of an installation, relative to its prefix.
std::vector<std::string> ExpectedFiles() {
    std::vector<std::string> files = {
        "bin/kunura",
        "bin/tovara",
        "share/applications/kunura-configure.desktop",
        "share/applications/tovara-configure.desktop",
        "share/doc/tovara-kunura/changelog.gz",
        "share/doc/tovara-kunura/copyright",
        "share/man/man6/kunura.6.gz",
        "share/man/man6/tovara.6.gz",
        "share/w16/add-to-xscreensaver",
        "share/w16/control.hlp",
        "share/xscreensaver/config/kunura.xml",
        "share/xscreensaver/config/tovara.xml",
    };
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        for (const char* program : {"kunura", "tovara"})
            files.push_back("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" +
                            program + ".png");
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A PNG's width and height, from its header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& png) {
    const auto get = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(png[at + i]);
        return v;
    };
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || png.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    return {get(16), get(20)};
}

TEST(Install, PutsEveryPartInItsPlace) {
    const support::SettingsFolder scratch;
    const fs::path prefix = fs::path(scratch.Path()) / "prefix";
    const Ran install = RunCommand({"cmake", "--install", W16_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.output << install.errors;
    EXPECT_EQ(FilesUnder(prefix), ExpectedFiles());
    EXPECT_EQ(ReadFile(prefix / "share/w16/control.hlp"), ReadFile(W16_HELP_FILE_PATH));

    // The menu entries, one for each configuration, as the desktop's validator takes them.
    for (const auto& [program, name] : {std::pair{"tovara", "トヴァラの設定"}, std::pair{"kunura", "クヌラの設定"}}) {
        SCOPED_TRACE(program);
        const fs::path entry = prefix / "share/applications" / (std::string(program) + "-configure.desktop");
        const std::string text = ReadFile(entry);
        EXPECT_NE(text.find(std::string("\nName=") + name + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\nExec=") + program + " /c\n"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\nIcon=") + program + "\n"), std::string::npos) << text;
        if (support::FindProgram("desktop-file-validate").empty()) {
            ADD_FAILURE() << "desktop-file-validate is not installed (scripts/setup installs desktop-file-utils)";
        } else {
            const Ran validated = RunCommand({"desktop-file-validate", entry.string()});
            EXPECT_EQ(validated.status, 0);
            EXPECT_EQ(validated.output + validated.errors, "");
        }

        // The manual page: found by its name, shown without a warning.
        const fs::path page = prefix / "share/man/man6" / (std::string(program) + ".6.gz");
        const Ran name6 = RunCommand({"lexgrog", page.string()});
        EXPECT_NE(name6.output.find(std::string(program) + " - "), std::string::npos) << name6.output << name6.errors;
        const Ran shown =
            RunCommand({"man", "--warnings", "-l", page.string()}, {{"MANWIDTH", "80"}, {"MANPAGER", "cat"}});
        EXPECT_EQ(shown.status, 0) << shown.errors;
        EXPECT_EQ(shown.errors, "");
        EXPECT_NE(shown.output.find("SYNOPSIS"), std::string::npos);

        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string side = std::to_string(size);
            const std::string png = ReadFile(prefix / "share/icons/hicolor" / (side + "x" + side) / "apps" /
                                             (std::string(program) + ".png"));
            EXPECT_EQ(PngSize(png), (std::pair<uint32_t, uint32_t>(size, size))) << side;
        }
    }
}

// scripts/uninstall takes away from a prefix what the installation rules put there: the program's files go,
// another program's files in the same folders stay, and so does a file of the prefix that only shares a name
// with none of ours.
TEST(Install, TheUninstallTakesAwayTheInstallationsFilesAndNoOneElses) {
    const support::SettingsFolder scratch;
    const fs::path prefix = fs::path(scratch.Path()) / "prefix";
    ASSERT_EQ(RunCommand({"cmake", "--install", W16_BUILD_DIR, "--prefix", prefix.string()}).status, 0);
    const std::vector<std::string> others = {"bin/tovara2", "share/applications/other.desktop",
                                             "share/icons/hicolor/48x48/apps/other.png", "share/man/man6/other.6.gz"};
    for (const std::string& other : others) std::ofstream(prefix / other) << "another program's";

    const Ran uninstall = RunCommand({W16_SOURCE_DIR "/scripts/uninstall", "--build", W16_BUILD_DIR, prefix.string()},
                                     {{"W16_WINDIR", scratch.Path()}});
    ASSERT_EQ(uninstall.status, 0) << uninstall.output << uninstall.errors;
    EXPECT_NE(uninstall.output.find("Removed " + std::to_string(ExpectedFiles().size()) + " files"), std::string::npos)
        << uninstall.output;
    EXPECT_EQ(FilesUnder(prefix), others);
    EXPECT_FALSE(fs::exists(prefix / "share/w16"));
    EXPECT_FALSE(fs::exists(prefix / "share/doc/tovara-kunura"));

    // Again, with nothing left of it: nothing more goes.
    const Ran again = RunCommand({W16_SOURCE_DIR "/scripts/uninstall", "--build", W16_BUILD_DIR, prefix.string()});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_NE(again.output.find("Removed 0 files"), std::string::npos) << again.output;
    EXPECT_EQ(FilesUnder(prefix), others);
}

// The xscreensaver step writes a shell command line into the user's settings: a prefix that the shell would
// split is refused, as is root, for whom xscreensaver runs no hack. What it adds, and what it keeps, is shown
// with the real daemon (tests/xvfb/xscreensaver_test.cpp).
TEST(Install, TheXscreensaverStepRefusesRootAndAPrefixTheShellWouldSplit) {
    const support::SettingsFolder scratch;
    fs::permissions(scratch.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const fs::path home = fs::path(scratch.Path()) / "home";
    fs::create_directories(home);
    // As a user: the one who runs the test, or nobody where that is root.
    std::vector<std::string> asUser;
    if (getuid() == 0) {
        if (support::FindProgram("setpriv").empty()) GTEST_SKIP() << "setpriv is not installed (util-linux)";
        asUser = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        ASSERT_EQ(RunCommand({"chown", "nobody:nogroup", home.string()}).status, 0);
    }
    const auto step = [&](const fs::path& prefix, bool asRoot) {
        std::vector<std::string> argv = asRoot ? std::vector<std::string>{} : asUser;
        argv.insert(argv.end(), {"env", "HOME=" + home.string(), (prefix / "share/w16/add-to-xscreensaver").string()});
        return RunCommand(argv);
    };

    const fs::path split = fs::path(scratch.Path()) / "pre fix;x";
    ASSERT_EQ(RunCommand({"cmake", "--install", W16_BUILD_DIR, "--prefix", split.string()}).status, 0);
    const Ran refused = step(split, false);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("holds characters that xscreensaver's command line cannot take"), std::string::npos)
        << refused.errors;
    EXPECT_FALSE(fs::exists(home / ".xscreensaver"));

    if (getuid() == 0) {
        const fs::path plain = fs::path(scratch.Path()) / "prefix";
        ASSERT_EQ(RunCommand({"cmake", "--install", W16_BUILD_DIR, "--prefix", plain.string()}).status, 0);
        const Ran root = step(plain, true);
        EXPECT_EQ(root.status, 1);
        EXPECT_NE(root.errors.find("not as root"), std::string::npos) << root.errors;
        EXPECT_FALSE(fs::exists(home / ".xscreensaver"));
        EXPECT_EQ(step(plain, false).status, 0);
        EXPECT_TRUE(fs::exists(home / ".xscreensaver"));
    }
}

// The files of a Debian package's data, as `dpkg-deb --contents` lists them, without its folders.
std::vector<std::string> PackageFiles(const std::string& listing) {
    std::vector<std::string> files;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == 'd') continue;
        const size_t at = line.find("./usr/");
        if (at != std::string::npos) files.push_back(line.substr(at + 6));
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Install, TheDebianPackageHoldsTheInstallationAndGoesAsItCame) {
    for (const char* tool : {"dpkg-deb", "dpkg", "dpkg-shlibdeps"})
        if (support::FindProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed: no Debian here";
    const support::SettingsFolder scratch;
    const fs::path out = fs::path(scratch.Path()) / "package";
    const Ran made =
        RunCommand({"cpack", "--config", std::string(W16_BUILD_DIR) + "/CPackConfig.cmake", "-B", out.string()});
    ASSERT_EQ(made.status, 0) << made.output << made.errors;
    std::vector<fs::path> debs;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    ASSERT_EQ(debs.size(), 1u);
    const std::string deb = debs[0].string();
    EXPECT_EQ(debs[0].filename().string().rfind("tovara-kunura_", 0), 0u) << deb;

    // What it holds: the installation under /usr, owned by root, and what the programs need to run.
    const Ran contents = RunCommand({"dpkg-deb", "--contents", deb});
    ASSERT_EQ(contents.status, 0) << contents.errors;
    EXPECT_EQ(PackageFiles(contents.output), ExpectedFiles()) << contents.output;
    for (std::istringstream lines(contents.output); !lines.eof();) {
        std::string line;
        std::getline(lines, line);
        if (!line.empty()) {
            EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
        }
    }
    const Ran fields = RunCommand({"dpkg-deb", "--field", deb, "Package", "Depends", "Recommends"});
    EXPECT_NE(fields.output.find("Package: tovara-kunura\n"), std::string::npos) << fields.output;
    EXPECT_NE(fields.output.find("libsdl2-2.0-0"), std::string::npos) << fields.output;
    EXPECT_NE(fields.output.find("Recommends: libdecor-0-plugin-1-cairo\n"), std::string::npos) << fields.output;

    // Debian's checker finds no error in it, and no warning.
    if (support::FindProgram("lintian").empty()) {
        ADD_FAILURE() << "lintian is not installed (scripts/setup installs it)";
    } else {
        const Ran checked = RunCommand({"lintian", "--tag-display-limit", "0", deb});
        std::string tags;
        for (std::istringstream lines(checked.output); !lines.eof();) {
            std::string line;
            std::getline(lines, line);
            if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) tags += line + "\n";
        }
        EXPECT_EQ(tags, "") << checked.errors;
        EXPECT_EQ(checked.status, 0) << checked.output << checked.errors;
    }

    // Installed into a root of its own, with a package database of its own, and removed again.
    const fs::path root = fs::path(scratch.Path()) / "root";
    for (const char* folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers", "var/log"})
        fs::create_directories(root / folder);
    std::ofstream(root / "var/lib/dpkg/status").close();
    const std::vector<std::string> dpkg = {"dpkg", "--root=" + root.string(),
                                           "--log=" + (root / "var/log/dpkg.log").string(), "--force-not-root",
                                           "--force-script-chrootless"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> argv = dpkg;
        argv.insert(argv.end(), more.begin(), more.end());
        return argv;
    };
    // The libraries it depends on are the machine's, not this root's.
    const Ran installed = RunCommand(with({"--force-depends", "--install", deb}));
    ASSERT_EQ(installed.status, 0) << installed.output << installed.errors;
    EXPECT_EQ(FilesUnder(root / "usr"), ExpectedFiles());
    const Ran removed = RunCommand(with({"--purge", "tovara-kunura"}));
    ASSERT_EQ(removed.status, 0) << removed.output << removed.errors;
    EXPECT_FALSE(fs::exists(root / "usr")) << "left behind: " << testing::PrintToString(FilesUnder(root / "usr"));

    // apt would install it on this machine as it stands, with what it depends on; asked only to pretend.
    if (!support::FindProgram("apt-get").empty()) {
        const Ran apt = RunCommand({"apt-get", "install", "--simulate", "--no-install-recommends", deb});
        EXPECT_EQ(apt.status, 0) << apt.output << apt.errors;
        EXPECT_NE(apt.output.find("Inst tovara-kunura"), std::string::npos) << apt.output;
    }
}

}  // namespace
