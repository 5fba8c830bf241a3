// Code page 932 <-> UTF-8 conversion and the double-byte byte classes.
#include <gtest/gtest.h>

#include <string>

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
  const Case fromUtf8[] = {
      {"€", "?"},                    // not in the code page
      {"a\xF0\x9F\x98\x80" "b", "a?b"},  // outside the Basic Multilingual Plane
      {"caf\xC3\xA9!", "caf?!"},
      {"\xFF", "?"},                 // not UTF-8 at all
      {"\xE3\x41", "?A"},            // broken sequence loses only its lead byte
      {"x\xE3\x81", "x?"},           // text ends inside a character
      {"\xE2\x82\xAC\xE2\x82\xAC", "??"},
  };
  for (const Case& c : fromUtf8) EXPECT_EQ(FromUtf8(c.in), c.out) << testing::PrintToString(c.in);

  const Case toUtf8[] = {
      {"\x80", "?"},       {"A\xFD", "A?"},       {"\xA0\xA0", "??"},
      {"\x85\x40", "?"},   // a lead and trail byte that form no code are one character
      {"\x82" "1", "?1"},  // a lead byte before a non-trail byte is alone
      {"ok\x82", "ok?"},   // text ends after a lead byte
  };
  for (const Case& c : toUtf8) EXPECT_EQ(ToUtf8(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(Cp932, CutsEndOnWholeCharacters) {
  struct Case {
    std::string text;
    size_t limit, kept;
  };
  const Case cases[] = {
      {"ab\x83\x41", 0, 0},   {"ab\x83\x41", 2, 2}, {"ab\x83\x41", 3, 2},  // "ab" then a double-byte character
      {"ab\x83\x41", 4, 4},   {"ab\x83\x41", 99, 4},
      {"\x83\x41\x83\x41", 3, 2},
      {"a\x83", 2, 2},         // a stray lead byte at the end is a character of its own
      {"\x83 x", 1, 1},        // and so is one before a byte that cannot follow it
      {"\xB1\xB2", 1, 1},     // half-width katakana are single bytes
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
    cp932 += "\x82\xA0" "A";
  }
  EXPECT_EQ(FromUtf8(utf8), cp932);
  EXPECT_EQ(ToUtf8(cp932), utf8);
}

}  // namespace
