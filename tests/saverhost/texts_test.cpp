// The host texts as the program's string table gives them, and integer settings as the profile keeps them.
// Compiled as the system's own code, so the quoted Japanese texts here are code page 932 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host.h"
#include "settings_folder.h"
#include "w16/kernel/handle_ranges.h"

namespace {

// Checks the texts that LoadHostStrings puts into the global hostTexts, and how numbers and
// passwords survive a trip through the profile file. Each test starts from cleared texts. The
// settings tests build on the same fixture, load the texts on top of it and then write and read
// entries through both the host's functions and the profile API. The password tests take section,
// key and file name from hostTexts, so they need that load to have happened.
class HostTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        memset(&hostTexts, 0, sizeof hostTexts);
        // WinMain does not run in these tests, so the instance is set by hand before any text is
        // loaded.
        hostInstance = w16::kProgramInstance;
    }
};

TEST_F(HostTextsTest, LoadsEveryTextButTheSaverSection) {
    // A marker in the one field the load must leave alone; the last check of the test looks for it
    // again.
    strcpy(hostTexts.saverSection, "untouched");
    LoadHostStrings();

    struct Case {
        const char* field;
        const char* loaded;
        const char* expected;
    };
    const Case cases[] = {
        {"protectKey", hostTexts.protectKey, "PWProtected"},
        {"profileFile", hostTexts.profileFile, "control.ini"},
        {"passwordSection", hostTexts.passwordSection, "スクリーン セーバー"},
        {"passwordKey", hostTexts.passwordKey, "パスワード"},
        {"mismatchText", hostTexts.mismatchText,
         "新しいパスワードと再入力した新しいパスワードが一致していません。\n\n入力し直してください。"},
        {"changeCaption", hostTexts.changeCaption, "パスワード変更"},
        {"wrongOldText", hostTexts.wrongOldText,
         "古いパスワードが正しくありませんでした。.\n\n正しいパスワードを入力してください。"},
        {"noHelpMemoryText", hostTexts.noHelpMemoryText,
         "ヘルプを起動するのに必要なメモリが足りません。.\n\nいくつかのWindowsアプリケーションを終了して、"
         "やり直してください。"},
        {"helpFile", hostTexts.helpFile, "control.hlp"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.loaded, c.expected) << c.field;
    // The comparisons above would also pass if both sides were UTF-8. The first byte settles it,
    // as UTF-8 would begin this character with 0xE3.
    EXPECT_EQ((unsigned char)hostTexts.passwordSection[0], 0x83);  // CP932 "ス", not UTF-8
    EXPECT_STREQ(hostTexts.saverSection, "untouched");
}

TEST_F(HostTextsTest, LoadingAgainGivesTheSameTexts) {
    LoadHostStrings();
    HostTexts first = hostTexts;
    LoadHostStrings();
    // Compares the whole structure, so bytes behind the terminators must match too.
    EXPECT_EQ(memcmp(&first, &hostTexts, sizeof first), 0);
}

class SettingNumberTest : public HostTextsTest {
protected:
    void SetUp() override {
        // The base clears hostTexts, so it has to run before the load.
        HostTextsTest::SetUp();
        LoadHostStrings();
    }
    support::SettingsFolder profile{support::SettingsFolder::For::ThisProcess};
};

TEST_F(SettingNumberTest, StoresTheUnsignedTextOfSixteenBits) {
    struct Case {
        WORD value;
        const char* text;
        int16_t signedValue;
    };
    // Negative settings are stored as their unsigned 16-bit value: -3 becomes 65536 - 3 = 65533,
    // and the cast back to int16_t gives -3 again.
    const Case cases[] = {
        {0, "0", 0},
        {1, "1", 1},
        {200, "200", 200},
        {(WORD)(int16_t)-3, "65533", -3},
        {32768, "32768", -32768},
        {65535, "65535", -1},
    };
    for (const Case& c : cases) {
        WriteSettingNumber("ScreenSaver.Test", "x速度", c.value);
        char text[40];
        GetPrivateProfileString("ScreenSaver.Test", "x速度", "", text, sizeof text, "control.ini");
        EXPECT_STREQ(text, c.text);
        // The default 7 is not among the cases, so a missing entry cannot pass for a stored one.
        UINT read = GetPrivateProfileInt("ScreenSaver.Test", "x速度", 7, "control.ini");
        EXPECT_EQ(read, c.value);
        EXPECT_EQ((int16_t)read, c.signedValue);
    }
}

// The value lands as a plain line of the saver's section in the settings directory's control.ini, beside
// whatever else the file holds.
TEST_F(SettingNumberTest, WritesIntoTheProfileFile) {
    profile.Write("control.ini", "[ScreenSaver.Other]\r\nkeep=1\r\n");
    WriteSettingNumber("ScreenSaver.Test", "スピード", 200);
    WriteSettingNumber("ScreenSaver.Test", "PWProtected", 1);
    std::string file = profile.Read("control.ini").value_or("");
    EXPECT_NE(file.find("[ScreenSaver.Other]\r\nkeep=1\r\n"), std::string::npos) << file;
    size_t section = file.find("[ScreenSaver.Test]");
    size_t speed = file.find("スピード=200");
    size_t protect = file.find("PWProtected=1");
    ASSERT_NE(section, std::string::npos) << file;
    // A failed find gives npos, the largest size_t. A missing speed therefore fails the next
    // comparison, but a missing protect would satisfy it and needs its own check.
    EXPECT_LT(section, speed);
    EXPECT_LT(speed, protect);
    EXPECT_NE(protect, std::string::npos) << file;
}

// Readers of the password take it into a 21-byte buffer, so a longer stored value counts by its first 20
// bytes; an encoded entry compares with it letter case aside.
TEST_F(SettingNumberTest, LongStoredPasswordComparesByItsFirstTwentyBytes) {
    // Twenty letters and the terminator fill the buffer exactly.
    char typed[21] = "ABCDEFGHIJKLMNOPQRST";
    EncodePassword(typed);
    std::string stored = std::string(typed) + "UVWXY";
    WritePrivateProfileString(hostTexts.passwordSection, hostTexts.passwordKey, stored.c_str(), hostTexts.profileFile);

    char read[21];
    GetPrivateProfileString(hostTexts.passwordSection, hostTexts.passwordKey, "", read, sizeof read,
                            hostTexts.profileFile);
    EXPECT_EQ(strlen(read), 20u);
    EXPECT_EQ(lstrcmpi(read, typed), 0);

    // Differs from the first entry only in the twentieth letter, so the comparison must reach the
    // last byte kept.
    char other[21] = "ABCDEFGHIJKLMNOPQRSU";
    EncodePassword(other);
    EXPECT_NE(lstrcmpi(read, other), 0);
}

// Nothing is stored first, so the read falls back on its empty default.
TEST_F(SettingNumberTest, EmptyStoredPasswordMatchesOnlyAnEmptyEntry) {
    char read[21];
    GetPrivateProfileString(hostTexts.passwordSection, hostTexts.passwordKey, "", read, sizeof read,
                            hostTexts.profileFile);
    char empty[21] = "";
    EncodePassword(empty);
    EXPECT_EQ(lstrcmpi(read, empty), 0);
    char typed[21] = "a";
    EncodePassword(typed);
    EXPECT_NE(lstrcmpi(read, typed), 0);
}

}  // namespace
