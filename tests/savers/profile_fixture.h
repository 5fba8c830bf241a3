// A settings directory of the test's own with a control.ini that each test writes, and the host texts
// loaded from the saver's string table, as the saver window loads them before it reads its settings.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host.h"
#include "w16/kernel/handle_ranges.h"

class ProfileTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/w16-saver-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        setenv("W16_WINDIR", directory_.c_str(), 1);

        // The start-up loads the saver's section; the module's own call loads the rest.
        hostInstance = w16::kProgramInstance;
        ASSERT_GT(LoadString(hostInstance, 1007, hostTexts.saverSection, sizeof(hostTexts.saverSection)), 0);
        LoadHostStrings();
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

    void SetUp() override { std::filesystem::remove(Profile()); }

    // The profile's bytes as the test gives them: the texts are code page 932, as this file is compiled.
    static void WriteProfile(const std::string& bytes) {
        std::ofstream out(Profile(), std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    static std::filesystem::path Profile() { return std::filesystem::path(directory_) / "control.ini"; }

private:
    static inline std::string directory_;
};
