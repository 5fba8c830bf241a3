// TOVARA's settings as ReadTovaraSettings takes them from control.ini.
#include <string>

#include "saver_settings_test.h"
#include "tovara.h"

namespace {

class TovaraSettingsTest : public SaverSettingsTest {};

TEST_F(TovaraSettingsTest, SectionIsTheSaversOwn) {
    EXPECT_STREQ(hostTexts.saverSection, "ScreenSaver.Tovara");
    EXPECT_STREQ(saverTitle, "祓いたまえ清めたまえ");
}

TEST_F(TovaraSettingsTest, DefaultsWithoutFileOrSection) {
    // The null entry must stay ahead of the others: once a profile is written, the later passes
    // have a file. The last one puts PWProtected=1 under another saver's name, where it must not
    // count.
    for (const char* profile :
         {static_cast<const char*>(nullptr), "", "[ScreenSaver.Kunura]\ny速度=9\nPWProtected=1\n"}) {
        SCOPED_TRACE(profile ? profile : "(no file)");
        if (profile) WriteProfile(profile);
        // Cleared so that a default the reader failed to set would show as 0 or an empty text.
        TovaraSettings = {};
        ReadTovaraSettings();
        EXPECT_EQ(TovaraSettings.interval, 200);
        EXPECT_EQ(TovaraSettings.step, 3);
        EXPECT_EQ(TovaraSettings.messageOn, 0);
        // With no text stored, the message falls back to the saver's title, the same string the
        // first test finds in saverTitle.
        EXPECT_STREQ(TovaraSettings.messageText, "祓いたまえ清めたまえ");
        EXPECT_EQ(TovaraSettings.protect, 0);
    }
}

TEST_F(TovaraSettingsTest, EveryKeyIsRead) {
    WriteProfile(
        "[ScreenSaver.Tovara]\r\n"
        "スピード=50\r\n"
        "x速度=7\r\n"
        "伝言機能=1\r\n"
        "伝言文=ようこそ Tovara\r\n"
        "PWProtected=1\r\n");
    ReadTovaraSettings();
    EXPECT_EQ(TovaraSettings.interval, 50);
    EXPECT_EQ(TovaraSettings.step, 7);
    EXPECT_EQ(TovaraSettings.messageOn, 1);
    EXPECT_STREQ(TovaraSettings.messageText, "ようこそ Tovara");
    EXPECT_EQ(TovaraSettings.protect, 1);
}

// Numbers come back as their low 16 bits: the step is signed, the interval is not.
TEST_F(TovaraSettingsTest, NumbersAreSixteenBits) {
    struct Case {
        const char* stored;
        int16_t step;
        WORD interval;
    };
    // 65536 is 0x10000, whose low 16 bits are 0, and 32768 is the sign bit alone, hence -32768 as
    // a step. A stored 0 stays 0: the defaults 3 and 200 stand in for missing keys only.
    const Case cases[] = {
        {"65533", -3, 65533},
        {"32768", -32768, 32768},
        {"65536", 0, 0},
        {"0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // One number goes under both keys, so a single read shows its signed and its unsigned
        // reading.
        WriteProfile(std::string("[ScreenSaver.Tovara]\nx速度=") + c.stored + "\nスピード=" + c.stored + "\n");
        ReadTovaraSettings();
        EXPECT_EQ(TovaraSettings.step, c.step);
        EXPECT_EQ(TovaraSettings.interval, c.interval);
    }
}

// Only a missing key brings the title in: a key left empty is an empty message.
TEST_F(TovaraSettingsTest, EmptyMessageTextStaysEmpty) {
    WriteProfile("[ScreenSaver.Tovara]\n伝言機能=1\n伝言文=\n");
    ReadTovaraSettings();
    EXPECT_STREQ(TovaraSettings.messageText, "");
    EXPECT_EQ(TovaraSettings.messageOn, 1);
}

TEST_F(TovaraSettingsTest, MessageTextKeepsAtMost79Bytes) {
    // Letters of one byte each, so the cut after byte 79 cannot split a double-byte character.
    const std::string longText(100, 'M');
    WriteProfile("[ScreenSaver.Tovara]\n伝言文=" + longText + "\n");
    ReadTovaraSettings();
    // The string is built up to the closing null, so this checks where the text ends as well as
    // what it holds.
    EXPECT_EQ(std::string(TovaraSettings.messageText), longText.substr(0, 79));
}

}  // namespace
