// The string functions on code page 932 texts. Double-byte characters are spelled as bytes: ア 0x83 0x41,
// ヂ 0x83 0x61, 子 0x8E 0x71, 参 0x8E 0x51, 吸 0x8B 0x7A, 技 0x8B 0x5A; ｱ (half-width) 0xB1.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <w16/w16.h>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

struct CompareCase {
    const char* a;
    const char* b;
    int sign;
};

TEST(Strings, lstrcmpiFoldsAsciiLettersOnly) {
    // clang-format off
    const CompareCase cases[] = {
        {"abc", "ABC", 0},
        {"PWProtected", "pwprotected", 0},
        {"abc", "abd", -1},
        {"a", "ab", -1},
        {"", "", 0},
        {"b", "A", 1},
        {"\x83\x41", "\x83\x61", -1},           // ア, ヂ: the second byte is not folded
        {"\x83\x61", "\x83\x41", 1},
        {"\x8e\x71", "\x8e\x51", 1},            // 子, 参
        {"\x8b\x7a", "\x8b\x5a", 1},            // 吸, 技
        {"\x83\x41" "a", "\x83\x41" "A", 0},    // a letter after a double-byte character folds
        {"\xb1" "a", "\xb1" "A", 0},            // ｱ is a single byte: the letter after it folds
        {"\x83" "ab", "\x83" "AB", 1},          // 'a' is the second byte here, 'b' a letter
        {"\x81\x40", "z", 1},                   // bytes compare unsigned
        {"\xe0\x40", "\x9f\x40", 1},
        {"\xb1", "\x83\x41", 1},
    };
    // clang-format on
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.a << "\" vs \"" << c.b << "\"");
        EXPECT_EQ(Sign(lstrcmpi(c.a, c.b)), c.sign);
        EXPECT_EQ(Sign(lstrcmpi(c.b, c.a)), -c.sign);
    }
    EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
}

TEST(Strings, lstrcmpIsExactAndUnsigned) {
    const CompareCase cases[] = {
        {"abc", "abc", 0}, {"abc", "ABC", 1}, {"a", "ab", -1}, {"\x81", "a", 1}, {"\x83\x41", "\x83\x61", -1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(Sign(lstrcmp(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(lstrcmp(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(Strings, AnsiUpperLeavesSecondBytesAlone) {
    struct Case {
        std::string in;
        std::string out;
    };
    // clang-format off
    const Case cases[] = {
        {"abcXYZ019 _", "ABCXYZ019 _"},
        {"\x83\x61", "\x83\x61"},                        // ヂ stays ヂ
        {"\x83\x61z", "\x83\x61Z"},
        {"\x8e\x71q\x8b\x7a", "\x8e\x71Q\x8b\x7a"},
        {"\xb1" "a\xdf" "b", "\xb1" "A\xdf" "B"},       // half-width katakana, then letters
        {"a\x83", "A\x83"},                              // a lead byte with nothing after it
        {"", ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(AnsiUpper(text.data()), text.data());
        EXPECT_EQ(text, c.out);
    }
}

TEST(Strings, AnsiUpperOfOneCharacter) {
    const auto character = [](uintptr_t c) { return reinterpret_cast<LPSTR>(c); };
    EXPECT_EQ(AnsiUpper(character('a')), character('A'));
    EXPECT_EQ(AnsiUpper(character('z')), character('Z'));
    EXPECT_EQ(AnsiUpper(character('Q')), character('Q'));
    EXPECT_EQ(AnsiUpper(character('1')), character('1'));
    EXPECT_EQ(AnsiUpper(character(0xB1)), character(0xB1));
    EXPECT_EQ(AnsiUpper(character(0xE1)), character(0xE1));
}

TEST(Strings, LengthAndCopy) {
    EXPECT_EQ(lstrlen("\x83\x41"
                      "bc"),
              4);
    EXPECT_EQ(lstrlen(""), 0);
    EXPECT_EQ(lstrlen(nullptr), 0);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(lstrcpy(buffer, "ab"), buffer);
    EXPECT_EQ(std::string(buffer, 4), std::string("ab\0x", 4));
    EXPECT_EQ(lstrcpy(buffer, nullptr), buffer);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
