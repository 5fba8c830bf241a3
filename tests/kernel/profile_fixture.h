// A fresh settings directory per test: W16_WINDIR points at a temporary directory that the test owns.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "w16/kernel/faults.h"

// Starts a test in an empty directory with no injected fault, and clears the directory, the
// variable and the fault when it ends. SetUp fills dir_, from which the helpers build their paths,
// so they are of use between SetUp and TearDown. The environment variable belongs to the whole
// process, so two such tests must not run on parallel threads.
class ProfileDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "w16-kernel-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real name after this call
        // and not before.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ::setenv("W16_WINDIR", dir_.c_str(), 1);
        w16::faults::SetForTesting("");
    }
    void TearDown() override {
        ::unsetenv("W16_WINDIR");
        w16::faults::SetForTesting("");
        // A test may have taken away write permission; without it an ordinary user could not
        // delete the entries.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }

    std::optional<std::string> ReadFile(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // A missing file gives nullopt, an empty one an empty string.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The names in the directory, sorted: shows a temporary file that a failed write left behind.
    std::string Listing() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const auto& n : names) joined += n + " ";
        return joined;
    }

    std::string dir_;
};
