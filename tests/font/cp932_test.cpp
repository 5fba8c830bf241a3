// Code page 932 <-> UTF-8 conversion and the double-byte byte classes.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cp932_reference.h"
#include "w16/kernel/cp932.h"

namespace {

using w16::cp932::FromUtf8;
using w16::cp932::ToUtf8;

TEST(Cp932, ByteClassesEndWhereTheCodePageEnds) {
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        const bool trail = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
        EXPECT_EQ(w16::cp932::IsLeadByte(static_cast<uint8_t>(b)), lead) << b;
        EXPECT_EQ(w16::cp932::IsTrailByte(static_cast<uint8_t>(b)), trail) << b;
    }
}

TEST(Cp932, TextRoundTrips) {
    struct Case {
        std::string utf8, cp932;
    };
    const Case cases[] = {
        {"", ""},
        {"Hello, World! 0123", "Hello, World! 0123"},
        {"あ", "\x82\xA0"},
        {"漢字", "\x8A\xBF\x8E\x9A"},
        {"パスワード", "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68"},
        {"ｷｬﾝｾﾙ", "\xB7\xAC\xDD\xBE\xD9"},
        {"～", "\x81\x60"},
        {"祓いたまえ清めたまえ", "\xE2\x50\x82\xA2\x82\xBD\x82\xDC\x82\xA6\x90\xB4\x82\xDF\x82\xBD\x82\xDC\x82\xA6"},
        {"①髙", "\x87\x40\xFB\xFC"},  // NEC and IBM extensions
        {"a\nb", "a\nb"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(ToUtf8(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(Cp932, EachUnconvertibleCharacterBecomesOneQuestionMark) {
    struct Case {
        std::string in, out;
    };
    // clang-format off
    const Case fromUtf8[] = {
        {"€", "?"},                    // not in the code page
        {"a\xF0\x9F\x98\x80" "b", "a?b"},  // outside the Basic Multilingual Plane
        {"caf\xC3\xA9!", "caf?!"},
        {"\xFF", "?"},                 // not UTF-8 at all
        {"\xE3\x41", "?A"},            // broken sequence loses only its lead byte
        {"x\xE3\x81", "x?"},           // text ends inside a character
        {"\xE2\x82\xAC\xE2\x82\xAC", "??"},
    };
    // clang-format on
    for (const Case& c : fromUtf8) EXPECT_EQ(FromUtf8(c.in), c.out) << testing::PrintToString(c.in);

    // clang-format off
    const Case toUtf8[] = {
        {"\x80", "?"},       {"A\xFD", "A?"},       {"\xA0\xA0", "??"},
        {"\x85\x40", "?"},   // a lead and trail byte that form no code are one character
        {"\x82" "1", "?1"},  // a lead byte before a non-trail byte is alone
        {"ok\x82", "ok?"},   // text ends after a lead byte
    };
    // clang-format on
    for (const Case& c : toUtf8) EXPECT_EQ(ToUtf8(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(Cp932, CutsEndOnWholeCharacters) {
    struct Case {
        std::string text;
        size_t limit, kept;
    };
    const Case cases[] = {
        {"ab\x83\x41", 0, 0}, {"ab\x83\x41", 2, 2},  {"ab\x83\x41", 3, 2},  // "ab" then a double-byte character
        {"ab\x83\x41", 4, 4}, {"ab\x83\x41", 99, 4}, {"\x83\x41\x83\x41", 3, 2},
        {"a\x83", 2, 2},     // a stray lead byte at the end is a character of its own
        {"\x83 x", 1, 1},    // and so is one before a byte that cannot follow it
        {"\xB1\xB2", 1, 1},  // half-width katakana are single bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(w16::cp932::WholePrefix(c.text, c.limit), c.kept) << testing::PrintToString(c.text) << " " << c.limit;
    }
    EXPECT_EQ(w16::cp932::CharBytes("\x83\x41", 0), 2u);
    EXPECT_EQ(w16::cp932::CharBytes("\x83\x41", 1), 1u);  // read from the middle, the trail byte stands alone
    EXPECT_EQ(w16::cp932::CharBytes("\x83", 0), 1u);
}

TEST(Cp932, LongTextConvertsWhole) {
    std::string utf8, cp932;
    for (int i = 0; i < 2000; ++i) {
        utf8 += "あA";
        cp932 +=
            "\x82\xA0"
            "A";
    }
    EXPECT_EQ(FromUtf8(utf8), cp932);
    EXPECT_EQ(ToUtf8(cp932), utf8);
}

// The kernel converts by tables made at build time from the C library's converter: it must give what that
// converter gives, for every character of both encodings and for malformed text.
TEST(Cp932, ConvertsAsTheCLibraryDoes) {
    cp932_reference::Converter toUtf8("UTF-8", "CP932", true);
    cp932_reference::Converter fromUtf8("CP932", "UTF-8", false);
    ASSERT_TRUE(toUtf8.ok() && fromUtf8.ok());
    int mismatches = 0;
    const auto expectSame = [&](const std::string& in, const std::string& ours, const std::string& theirs) {
        if (ours == theirs || ++mismatches > 10) return;
        ADD_FAILURE() << testing::PrintToString(in) << ": " << testing::PrintToString(ours) << ", the C library "
                      << testing::PrintToString(theirs);
    };
    // Every byte and every pair of bytes, as code page 932 and as UTF-8.
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        expectSame(one, ToUtf8(one), toUtf8(one));
        expectSame(one, FromUtf8(one), fromUtf8(one));
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            expectSame(two, ToUtf8(two), toUtf8(two));
            expectSame(two, FromUtf8(two), fromUtf8(two));
        }
    }
    // Every code point, written in UTF-8.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string utf8;
        if (c < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        expectSame(utf8, FromUtf8(utf8), fromUtf8(utf8));
    }
    // Runs of bytes that lead, trail and continue characters, broken anywhere.
    std::mt19937 random(932);
    const uint8_t kinds[] = {0x41, 0x5C, 0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xB1, 0xBF, 0xC2, 0xE0,
                             0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF8, 0xFC, 0xFD, 0xFF, 0x40, 0x00};
    for (int i = 0; i < 200000; ++i) {
        std::string text(1 + random() % 7, '\0');
        for (char& byte : text) {
            byte = static_cast<char>(random() % 2 ? kinds[random() % std::size(kinds)] : random() % 256);
        }
        expectSame(text, ToUtf8(text), toUtf8(text));
        expectSame(text, FromUtf8(text), fromUtf8(text));
    }
}

}  // namespace
