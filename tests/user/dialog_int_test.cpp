// The dialog item numbers: what converts, in which range, and the texts that SetDlgItemInt writes.
#include <gtest/gtest.h>

#include <string>

#include "w16/user/dialogs/dialog_int.h"

namespace {

using w16::user::FormatDialogInt;
using w16::user::ParseDialogInt;

TEST(DialogInt, ConversionOfSignedAndUnsignedTexts) {
    struct Case {
        const char* text;
        bool isSigned;
        bool converted;
        uint16_t value;
    };
    const Case cases[] = {
        {"200", false, true, 200},
        {"  \t15", false, true, 15},  // leading blanks
        {"3  ", false, true, 3},      // and trailing ones
        {"00000000000042", false, true, 42},
        {"65535", false, true, 65535},
        {"65536", false, false, 0},  // past 16 bits
        {"99999999999999999999", false, false, 0},
        {"-3", false, false, 0},  // a sign only when signed
        {"+3", false, false, 0},
        {"-3", true, true, 65533},
        {"+3", true, true, 3},
        {" -0", true, true, 0},
        {"32767", true, true, 32767},
        {"32768", true, false, 0},
        {"-32768", true, true, 0x8000},
        {"-32769", true, false, 0},
        {"", false, false, 0},  // no digits
        {"   ", true, false, 0},
        {"-", true, false, 0},
        {"--3", true, false, 0},
        {"- 3", true, false, 0},
        {"12abc", false, false, 0},  // other characters after the number
        {"1 2", false, false, 0},
        {"abc", false, false, 0},
        {"\x82\x4F", false, false, 0},  // a full-width digit is no digit of the platform
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.isSigned ? " signed" : " unsigned"));
        const auto result = ParseDialogInt(c.text, c.isSigned);
        EXPECT_EQ(result.converted, c.converted);
        EXPECT_EQ(result.value, c.value);
    }
}

TEST(DialogInt, FormattingReadsTheSixteenBitsAsAsked) {
    EXPECT_EQ(FormatDialogInt(200, false), "200");
    EXPECT_EQ(FormatDialogInt(65533, false), "65533");
    EXPECT_EQ(FormatDialogInt(65533, true), "-3");
    EXPECT_EQ(FormatDialogInt(0x8000, true), "-32768");
    EXPECT_EQ(FormatDialogInt(0, true), "0");
    // Every value reads back as itself.
    for (uint32_t v = 0; v <= 0xFFFF; v += 97) {
        for (const bool isSigned : {false, true}) {
            const auto back = ParseDialogInt(FormatDialogInt(static_cast<uint16_t>(v), isSigned), isSigned);
            EXPECT_TRUE(back.converted);
            EXPECT_EQ(back.value, v);
        }
    }
}

}  // namespace
