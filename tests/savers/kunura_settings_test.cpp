// KUNURA's settings as ReadKunuraSettings takes them from control.ini.
#include <string>

#include "kunura.h"
#include "saver_settings_test.h"

namespace {

class KunuraSettingsTest : public SaverSettingsTest {};

TEST_F(KunuraSettingsTest, SectionIsTheSaversOwn) {
    EXPECT_STREQ(hostTexts.saverSection, "ScreenSaver.Kunura");
    EXPECT_STREQ(saverTitle, "クヌラ");
}

TEST_F(KunuraSettingsTest, DefaultsWithoutFileOrSection) {
    // The last profile holds only another saver's section: its PWProtected=1 must leave this
    // saver's protect at 0.
    for (const char* profile :
         {static_cast<const char*>(nullptr), "", "[ScreenSaver.Tovara]\nx速度=9\nPWProtected=1\n"}) {
        SCOPED_TRACE(profile ? profile : "(no file)");
        // The case without a file has to come first, since a profile once written stays in the
        // folder for the passes after it.
        if (profile) WriteProfile(profile);
        // Zeroed on each pass, so that 200, 3 and 15 can come only from this read and not from the
        // one before.
        KunuraSettings = {};
        ReadKunuraSettings();
        EXPECT_EQ(KunuraSettings.interval, 200);
        EXPECT_EQ(KunuraSettings.step, 3);
        EXPECT_EQ(KunuraSettings.figureCount, 15);
        EXPECT_EQ(KunuraSettings.protect, 0);
    }
}

TEST_F(KunuraSettingsTest, EveryKeyIsRead) {
    WriteProfile(
        "[ScreenSaver.Kunura]\r\n"
        "スピード=120\r\n"
        "y速度=65533\r\n"
        "あたまかず=7\r\n"
        "PWProtected=1\r\n");
    ReadKunuraSettings();
    EXPECT_EQ(KunuraSettings.interval, 120);
    // 65533 is above 32767, so as a signed 16-bit step it is 65533 - 65536 = -3.
    EXPECT_EQ(KunuraSettings.step, -3);
    EXPECT_EQ(KunuraSettings.figureCount, 7);
    EXPECT_EQ(KunuraSettings.protect, 1);
}

// The reader keeps the count as the profile gives it; the saver window and the dialog bring it into range.
TEST_F(KunuraSettingsTest, FigureCountIsNotClamped) {
    struct Case {
        const char* stored;
        WORD count;
    };
    // 65535 fits a WORD and stays whole, while -5 comes back as 0 and not as its low 16 bits,
    // 65531.
    const Case cases[] = {{"50", 50}, {"0", 0}, {"2", 2}, {"21", 21}, {"65535", 65535}, {"-5", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteProfile(std::string("[ScreenSaver.Kunura]\nあたまかず=") + c.stored + "\n");
        ReadKunuraSettings();
        EXPECT_EQ(KunuraSettings.figureCount, c.count);
    }
}

}  // namespace
