// The stored form of the password: the mixing table, the fixed encodings that every stored password depends
// on, and the properties of the encoding over many generated texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host.h"

namespace {

// The bytes a mixing step may write, written out from the table of classes rather than from the code.
bool Accepted(int b) {
    if (b >= 0x21 && b <= 0x7E) return b != 0x3D && b != 0x5B && b != 0x5D;
    return b == 0x91 || b == 0x92 || b >= 0xA0;
}

std::vector<uint8_t> AcceptedBytes() {
    std::vector<uint8_t> bytes;
    for (int b = 1; b < 256; b++)
        if (Accepted(b)) bytes.push_back((uint8_t)b);
    return bytes;
}

std::string Scrambled(std::string text) {
    ScramblePassword(text.data());
    return text;
}

std::string Encoded(std::string text) {
    EncodePassword(text.data());
    return text;
}

std::string Hex(const std::string& text) {
    std::string out;
    char buffer[4];
    for (unsigned char c : text) {
        snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

TEST(MixPasswordByte, ReplacesTheByteOnlyWithAnAcceptedResult) {
    EXPECT_EQ(AcceptedBytes().size(), 189u);
    for (int b = 0; b < 256; b++) {
        for (int value = 0; value < 256; value++) {
            BYTE byte = (BYTE)b;
            int16_t result = MixPasswordByte(&byte, (WORD)value);
            int candidate = b ^ value;
            if (Accepted(candidate)) {
                ASSERT_EQ(result, 1) << b << " ^ " << value;
                ASSERT_EQ(byte, candidate);
            } else {
                ASSERT_EQ(result, 0) << b << " ^ " << value;
                ASSERT_EQ(byte, b);
            }
        }
    }
}

TEST(MixPasswordByte, UsesOnlyTheLowByteOfTheValue) {
    for (WORD value : {0x0103, 0xFF03, 0x8003}) {
        BYTE byte = 'a';
        EXPECT_EQ(MixPasswordByte(&byte, value), 1);
        EXPECT_EQ(byte, 'a' ^ 0x03);
    }
}

// These are stored passwords: if one of them changes, every password already in a profile stops matching.
TEST(ScramblePassword, KeepsTheEncodingsAlreadyStored) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        // one byte: mixed with its length 1, then with the pass constant 0x92
        {"A", "\xD2"},
        // "A"^2^0x92 = D1; "B"^2^1 = 41, ^D1 refused; backward: 41^2^0x92 = D1; D1^2^0 = D3, ^D1 refused
        {"AB", "\xD3\xD1"},
        // longer texts, worked out step by step apart from this code
        {"PASSWORD", "\xC2\x41\x59\x58\x53\x4F\x52\xD1"},
        {"12345678901234567890", "\x91\x32\x33\x23\x35\x36\x37\x38\x39\x30\x31\x32\x33\x2D\x35\x36\x37\x29\x39\xB1"},
        {"\xB1\xB2\xB3", "\xB1\x91\x23"},  // half-width katakana
    };
    for (const Case& c : cases) EXPECT_EQ(Hex(Scrambled(c.plain)), Hex(c.encoded)) << '"' << c.plain << '"';
}

// A one-byte text gets the forward pass alone: its length, then the pass constant, each step taken only
// when it gives an accepted byte. So a byte whose steps are all refused comes out as it went in.
TEST(ScramblePassword, OneByteTextGetsOnlyTheForwardPass) {
    int unchanged = 0;
    for (int b = 1; b < 256; b++) {
        int expected = b;
        if (Accepted(expected ^ 1)) expected ^= 1;
        if (Accepted(expected ^ 0x92)) expected ^= 0x92;
        std::string text(1, (char)b);
        EXPECT_EQ((unsigned char)Scrambled(text)[0], expected) << "byte " << b;
        if (!Accepted(b ^ 1) && !Accepted(b ^ 0x92)) {
            EXPECT_EQ((unsigned char)Scrambled(text)[0], b);
            unchanged++;
        }
    }
    EXPECT_GT(unchanged, 0);
    EXPECT_EQ(Scrambled("\x81"), "\x81");  // a lead byte of a double-byte character: both steps refused
}

TEST(EncodePassword, UpperCasesBeforeScrambling) {
    EXPECT_EQ(Encoded("abc"), Encoded("ABC"));
    EXPECT_EQ(Encoded("aBc"), Encoded("ABC"));
    EXPECT_EQ(Encoded("abc"), Scrambled("ABC"));
    EXPECT_NE(Encoded("abc"), "ABC");
}

// Length kept, no NUL, and every byte that differs from the plain text is one that a step may write.
TEST(EncodePassword, KeepsLengthAndWritesOnlyAcceptedBytes) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::uniform_int_distribution<int> anyLength(1, 20);
    for (int round = 0; round < 20000; round++) {
        std::string plain(anyLength(random), 'x');
        for (char& c : plain) c = (char)anyByte(random);
        std::string upper = plain;
        AnsiUpper(upper.data());
        std::string encoded = Encoded(plain);
        ASSERT_EQ(strlen(encoded.c_str()), plain.size()) << Hex(plain);
        for (size_t i = 0; i < plain.size(); i++) {
            if (encoded[i] != upper[i]) {
                ASSERT_TRUE(Accepted((unsigned char)encoded[i])) << Hex(plain) << "at " << i;
            }
        }
    }
}

TEST(ScramblePassword, IsOneToOneOnAllTwoByteTextsOfAcceptedBytes) {
    std::vector<uint8_t> bytes = AcceptedBytes();
    std::set<std::string> seen;
    for (uint8_t a : bytes) {
        for (uint8_t b : bytes) {
            std::string text{(char)a, (char)b};
            ASSERT_TRUE(seen.insert(Scrambled(text)).second) << "collision at " << Hex(text);
        }
    }
    EXPECT_EQ(seen.size(), bytes.size() * bytes.size());
}

// Longer texts of accepted bytes, each with every one-byte and many two-byte changes: neighbours in the
// space of texts are where a mixing step that lost information would show up as a collision. Upper-casing
// comes first, so texts that differ only in letter case count as one.
TEST(EncodePassword, IsOneToOneOnLongerTextsOfAcceptedBytes) {
    std::vector<uint8_t> bytes = AcceptedBytes();
    std::mt19937 random(77);
    std::uniform_int_distribution<size_t> anyAccepted(0, bytes.size() - 1);
    for (size_t length : {3u, 4u, 7u, 12u, 20u}) {
        std::string base(length, 'x');
        for (char& c : base) c = (char)bytes[anyAccepted(random)];
        std::set<std::string> texts;
        for (size_t i = 0; i < length; i++) {
            for (uint8_t b : bytes) {
                std::string one = base;
                one[i] = (char)b;
                texts.insert(one);
                std::string two = one;
                two[(i + 1 + anyAccepted(random)) % length] = (char)bytes[anyAccepted(random)];
                texts.insert(two);
            }
        }
        std::set<std::string> uppers;
        std::set<std::string> encodings;
        for (std::string text : texts) {
            std::string encoded = Encoded(text);
            AnsiUpper(text.data());
            if (uppers.insert(text).second) {
                ASSERT_TRUE(encodings.insert(encoded).second) << "collision at " << Hex(text);
            } else {
                ASSERT_TRUE(encodings.count(encoded));
            }
        }
        EXPECT_GT(encodings.size(), length * bytes.size());
    }
}

}  // namespace
