// Reading a help file: one open descriptor, checked and read through, never more than a help file may hold.
// A name that leads to a device that never ends, a pipe that never writes or a file too large is refused at
// once; with a check by name and a read by name, a name swapped between the two made the program read
// /dev/zero until it ran out of memory, or wait on the pipe for ever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "settings_folder.h"
#include "w16/help/help_read.h"

namespace {

namespace fs = std::filesystem;

TEST(HelpRead, OnlyARegularFileOfAtMostTheLargestSizeIsRead) {
    const support::SettingsFolder scratch;
    const auto file = [&](const std::string& name, size_t size) {
        std::ofstream(scratch.PathOf(name), std::ios::binary) << std::string(size, 'h');
        return scratch.PathOf(name);
    };
    struct Case {
        const char* what;
        std::function<std::string()> make;  // the path to read
        std::optional<size_t> size;         // the bytes read; nullopt: refused
        const char* why;                    // part of the reason given for a refusal
    };
    const Case cases[] = {
        {"a small file", [&] { return file("small.hlp", 12); }, 12, ""},
        {"a file of the largest size", [&] { return file("largest.hlp", w16::help::kLargestHelpFile); },
         w16::help::kLargestHelpFile, ""},
        {"a file one byte larger", [&] { return file("larger.hlp", w16::help::kLargestHelpFile + 1); }, std::nullopt,
         "larger than any help file"},
        {"a device that never ends", [] { return std::string("/dev/zero"); }, std::nullopt, "not a regular file"},
        {"a link to that device",
         [&] {
             fs::create_symlink("/dev/zero", scratch.PathOf("zero.hlp"));
             return scratch.PathOf("zero.hlp");
         },
         std::nullopt, "not a regular file"},
        {"a pipe that nothing writes into",
         [&] {
             ::mkfifo(scratch.PathOf("pipe.hlp").c_str(), 0600);
             return scratch.PathOf("pipe.hlp");
         },
         std::nullopt, "not a regular file"},
        {"a folder",
         [&] {
             fs::create_directory(scratch.PathOf("folder.hlp"));
             return scratch.PathOf("folder.hlp");
         },
         std::nullopt, "not a regular file"},
        {"no such file", [&] { return scratch.PathOf("none.hlp"); }, std::nullopt, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<std::string> bytes = w16::help::ReadHelpFile(c.make(), error);
        ASSERT_EQ(bytes.has_value(), c.size.has_value()) << error;
        if (bytes) {
            EXPECT_EQ(bytes->size(), *c.size);
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

}  // namespace
