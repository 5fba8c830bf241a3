// The savers' settings tests: the host texts loaded from the saver's string table, as the saver window loads
// them before it reads its settings, and a settings folder of each test's own whose control.ini it writes.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <string>

#include "host.h"
#include "settings_folder.h"
#include "w16/kernel/handle_ranges.h"

class SaverSettingsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The start-up loads the saver's section; the module's own call loads the rest.
        hostInstance = w16::kProgramInstance;
        ASSERT_GT(LoadString(hostInstance, 1007, hostTexts.saverSection, sizeof(hostTexts.saverSection)), 0);
        LoadHostStrings();
    }

    // The profile's bytes as the test gives them: the texts are code page 932, as this file is compiled.
    void WriteProfile(const std::string& bytes) const { folder_.SetProfile(bytes); }

    support::SettingsFolder folder_{support::SettingsFolder::For::ThisProcess};
};
