// The profile rules, one case per row: the file before, the writes made through the API, one read and the
// file after. Double-byte texts are spelled in code page 932 bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "settings_folder.h"

using namespace std::string_literals;

namespace {

// "スクリーン セーバー" and "パスワード": the shared password's section and key. Both hold second bytes in
// the range of ASCII letters and '[' (バ is 0x83 0x6F, ー is 0x81 0x5B).
const std::string kPasswordSection = "\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93 \x83\x5a\x81\x5b\x83\x6f\x81\x5b";
// The second bytes 0x70, 0x58 and 0x68 are also the codes of 'p', 'X' and 'h', so a compare that
// folds case byte by byte would change them. A hex escape runs on for as long as hex digits
// follow, which is why the cases split a literal before a letter such as 'a'.
const std::string kPasswordKey = "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68";
// The same section with the second byte of バ upper-cased (0x6F to 0x4F, which makes it グ): another name.
const std::string kPasswordSectionFolded = "\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93 \x83\x5a\x81\x5b\x83\x4f\x81\x5b";

// One call of WritePrivateProfileString. Both optionals reach the API as NULL when they hold
// nothing, and that asks for a removal.
struct WriteStep {
    std::string section;
    // nullopt removes the whole section, as in the row that passes "S" with neither key nor value.
    std::optional<std::string> key;
    // nullopt with a key removes that key. An empty string is a different request, because it
    // arrives as a pointer to empty text and not as NULL.
    std::optional<std::string> value;
};

// The read made after the writes. The kind decides which fields count: a string read uses
// defaultText and bufferSize, an integer read uses defaultNumber, and kNone skips the read.
struct Read {
    enum Kind { kNone, kString, kInt } kind = kNone;
    std::string section;
    std::string key;
    // A plain pointer, so that a row can hand the API a NULL default, which a std::string could
    // not tell from "".
    const char* defaultText = nullptr;
    // Both the size told to the API and the index of the guard byte checked afterwards, so it has
    // to stay below the 200 bytes the test allocates.
    int16_t bufferSize = 80;
    // Signed, so that a row can ask for -3 and expect its 16 bits back as 65533.
    int16_t defaultNumber = 0;
};

// Builds a string read; the size is spelled out only by the rows about cutting, such as 5 for
// "0123456789", which leaves "0123" and the NUL.
Read Str(std::string section, std::string key, const char* defaultText, int16_t size = 80) {
    return {Read::kString, std::move(section), std::move(key), defaultText, size, 0};
}
// An integer read; its expectation is "unsigned/signed": the UINT result, then the same 16 bits in int16_t.
Read Int(std::string section, std::string key, int16_t defaultNumber) {
    // The values follow the order of the fields in Read; nullptr and 0 fill the two that an
    // integer read does not use.
    return {Read::kInt, std::move(section), std::move(key), nullptr, 0, defaultNumber};
}

// The constructor gives the last argument a default, so that a row about reading can stop after
// its expectation.
struct ProfileCase {
    ProfileCase(const char* name, std::optional<std::string> before, std::vector<WriteStep> writes, Read read,
                std::string expect, std::optional<std::string> after = std::nullopt)
        : name(name), before(std::move(before)), writes(std::move(writes)), read(std::move(read)),
          expect(std::move(expect)), after(std::move(after)) {}
    // Also the source of the test's name through CaseName, so two rows must still differ once
    // their punctuation has become underscores.
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
    // Made in this order against the same file, so a later step meets what the earlier ones left.
    std::vector<WriteStep> writes;
    Read read;
    // A std::string and not a char pointer, since an expected value may hold a NUL byte, as
    // "a\0b"s does.
    std::string expect;
    std::optional<std::string> after;  // the whole file after the writes, when the case says
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the object's raw bytes.
void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.name; }

// Defined above kCases because the rows copy it while they are built: objects of one source file
// are initialised in the order they are written. The same holds for the password names.
const std::string kLongLine(100000, 'x');

// clang-format off
const ProfileCase kCases[] = {
    // Reading
    {"missing file gives the default", std::nullopt, {}, Str("s", "k", "dflt"), "dflt"},
    {"NULL default is the empty text", std::nullopt, {}, Str("s", "k", nullptr), ""},
    {"missing section", "[a]\nk=1\n", {}, Str("b", "k", "d"), "d"},
    {"missing key", "[s]\nj=1\n", {}, Str("s", "k", "d"), "d"},
    {"a key of another section is not found", "[a]\nk=1\n[b]\nj=2\n", {}, Str("b", "k", "d"), "d"},
    {"keys before the first section belong to none", "k=1\n[s]\nj=2\n", {}, Str("s", "k", "d"), "d"},
    {"empty value is the empty text, not the default", "[s]\nk=\n", {}, Str("s", "k", "d"), ""},
    {"names ignore the case of ASCII letters", "[ScreenSaver.Tovara]\nPWProtected=1\n", {},
     Str("SCREENSAVER.tovara", "pwPROTECTED", "d"), "1"},
    {"double-byte names", "[" + kPasswordSection + "]\n" + kPasswordKey + "=\"ab\"\n", {},
     Str(kPasswordSection, kPasswordKey, "d"), "\"ab\""},
    {"second bytes are not case-folded", "[" + kPasswordSection + "]\n" + kPasswordKey + "=x\n", {},
     Str(kPasswordSectionFolded, kPasswordKey, "d"), "d"},
    {"katakana A and DI differ only in a second byte", "[s]\n\x83\x41=1\n", {}, Str("s", "\x83\x61", "d"), "d"},
    {"letters after a double-byte character fold", "[s]\n\x8e\x71" "abc=1\n", {}, Str("s", "\x8e\x71" "ABC", "d"),
     "1"},
    {"half-width katakana is one byte, the letter after it folds", "[s]\n\xb1" "a=1\n", {},
     Str("s", "\xb1" "A", "d"), "1"},
    {"']' as a second byte belongs to the section name", "[\x83\x5d" "x]\nk=1\n", {},
     Str("\x83\x5d" "X", "k", "d"), "1"},
    {"blanks around names and values", " \t[ s ] \n \tk \t= \t v w \t\n", {}, Str("s", "k", "d"), "v w"},
    {"blanks around the names asked for", "[s]\nk=1\n", {}, Str(" s\t", "\tk ", "d"), "1"},
    {"quotes are part of the value", "[s]\nk=\"x=y\"\n", {}, Str("s", "k", "d"), "\"x=y\""},
    {"comments are skipped", "[s]\n;k=1\n  ; k=2\nk=3\n", {}, Str("s", "k", "d"), "3"},
    {"a line without '=' is no key", "[s]\nk\nj=1\n", {}, Str("s", "k", "d"), "d"},
    {"the first key of a name counts", "[s]\nk=1\nK=2\n", {}, Str("s", "k", "d"), "1"},
    {"the first section of a name counts", "[s]\nj=1\n[S]\nk=2\n", {}, Str("s", "k", "d"), "d"},
    {"a long value is cut by the buffer", "[s]\nk=0123456789\n", {}, Str("s", "k", "d", 5), "0123"},
    {"a buffer of one byte holds only the NUL", "[s]\nk=0123456789\n", {}, Str("s", "k", "d", 1), ""},
    {"the default is cut by the buffer too", std::nullopt, {}, Str("s", "k", "abcdef", 4), "abc"},
    {"CRLF is not part of the value", "[s]\r\nk=v\r\n", {}, Str("s", "k", "d"), "v"},
    {"a lone CR ends a line", "[s]\rk=v\rj=w", {}, Str("s", "j", "d"), "w"},
    {"no final line ending", "[s]\nk=v", {}, Str("s", "k", "d"), "v"},
    {"a NUL byte does not end the file", "[s]\nk=a\0b\nj=2\n"s, {}, Str("s", "j", "d"), "2"},
    {"a NUL byte is copied like any other", "[s]\nk=a\0b\nj=2\n"s, {}, Str("s", "k", "d"), "a\0b"s},
    {"a very long line before the key", "[s]\nlong=" + kLongLine + "\nk=v\n", {}, Str("s", "k", "d"), "v"},
    {"integers from their leading digits", "[s]\nk= 42abc\n", {}, Int("s", "k", 7), "42/42"},
    {"not a number reads 0", "[s]\nk=abc\n", {}, Int("s", "k", 7), "0/0"},
    {"a sign is not a digit", "[s]\nk=-3\n", {}, Int("s", "k", 7), "0/0"},
    {"an empty integer reads 0, not the default", "[s]\nk=\n", {}, Int("s", "k", 7), "0/0"},
    {"65533 reads back as -3 in a signed field", "[s]\nk=65533\n", {}, Int("s", "k", 7), "65533/-3"},
    {"values over 65535 keep their low 16 bits", "[s]\nk=70000\n", {}, Int("s", "k", 7), "4464/4464"},
    {"65536 wraps to 0", "[s]\nk=65536\n", {}, Int("s", "k", 7), "0/0"},
    {"long numbers wrap as they are read", "[s]\nk=4294967299\n", {}, Int("s", "k", 7), "3/3"},
    {"a missing integer gives the default's 16 bits", std::nullopt, {}, Int("s", "k", -3), "65533/-3"},

    // Writing
    {"successive writes into a new section keep their order", std::nullopt,
     {{"T", "a", "1"}, {"T", "b", "2"}, {"T", "c", "3"}}, Int("t", "b", 7), "2/2", "[T]\na=1\nb=2\nc=3\n"},
    {"a new section goes at the end of the file, after a blank line", "[a]\nx=1\n", {{"b", "y", "2"}},
     Str("b", "y", "d"), "2", "[a]\nx=1\n\n[b]\ny=2\n"},
    {"a new key goes after its section's last key, before the lines that close it",
     "[a]\nx=1\n\n;next\n[b]\ny=2\n", {{"a", "z", "3"}}, Str("a", "z", "d"), "3",
     "[a]\nx=1\nz=3\n\n;next\n[b]\ny=2\n"},
    {"a new key in a section without keys goes after its header", "[a]\n\n[b]\n", {{"A", "k", "1"}},
     Str("a", "k", "d"), "1", "[a]\nk=1\n\n[b]\n"},
    {"replacing a value keeps every other byte and the key's spelling",
     "; head\r\n[S]\r\n  Key = old  \r\nother=1\r\n[T]\r\nKey=t\r\n", {{"s", "KEY", "new"}},
     Str("s", "key", "d"), "new", "; head\r\n[S]\r\n  Key = new\r\nother=1\r\n[T]\r\nKey=t\r\n"},
    {"a CRLF file gets CRLF lines", "[s]\r\nk=1\r\n", {{"s", "j", "2"}, {"t", "u", "3"}}, Str("t", "u", "d"), "3",
     "[s]\r\nk=1\r\nj=2\r\n\r\n[t]\r\nu=3\r\n"},
    {"a file without a final line ending gets one before a new key", "[s]\nk=v", {{"s", "j", "w"}},
     Str("s", "j", "d"), "w", "[s]\nk=v\nj=w\n"},
    {"a file without a final line ending gets one before a new section", "[s]\nk=v", {{"t", "x", "1"}},
     Str("s", "k", "d"), "v", "[s]\nk=v\n\n[t]\nx=1\n"},
    {"NUL bytes and long lines survive a write", "[a]\nn=\0\0x\n"s + kLongLine + "\n[s]\nk=1\n", {{"s", "k", "2"}},
     Str("a", "n", "d"), "\0\0x"s, "[a]\nn=\0\0x\n"s + kLongLine + "\n[s]\nk=2\n"},
    {"removing a key", "[s]\na=1\nb=2\nc=3\n", {{"s", "B", std::nullopt}}, Str("s", "b", "d"), "d",
     "[s]\na=1\nc=3\n"},
    {"removing a section leaves the blank lines and comments that close it",
     "[a]\nx=1\n\n[s]\nk=1\n;c\nj=2\n\n; about b\n[b]\ny=2\n", {{"S", std::nullopt, std::nullopt}},
     Str("s", "k", "d"), "d", "[a]\nx=1\n\n\n; about b\n[b]\ny=2\n"},
    {"removing what is not there changes nothing", "[s]\nk=1",
     {{"t", std::nullopt, std::nullopt}, {"s", "j", std::nullopt}}, Str("s", "k", "d"), "1", "[s]\nk=1"},
    {"values are stored as given: code page 932, quotes included", std::nullopt,
     {{kPasswordSection, kPasswordKey, "\"\xb1\x83\x61\""}}, Str(kPasswordSection, kPasswordKey, "d"),
     "\"\xb1\x83\x61\"", "[" + kPasswordSection + "]\n" + kPasswordKey + "=\"\xb1\x83\x61\"\n"},
    {"65533 written reads back as -3", std::nullopt, {{"s", "k", "65533"}}, Int("s", "k", 7), "65533/-3"},
    {"with duplicate keys the write changes the one that reads", "[s]\nk=1\nk=2\n", {{"s", "k", "3"}},
     Str("s", "k", "d"), "3", "[s]\nk=3\nk=2\n"},
};
// clang-format on

class ProfileRulesTest : public ::testing::TestWithParam<ProfileCase> {
protected:
    // GoogleTest makes a new fixture for each row, so each gets its own folder object. The rows
    // without a file before rely on control.ini not being there at the start.
    support::SettingsFolder folder_{support::SettingsFolder::For::ThisProcess};
};

// The pointer is borrowed from the optional and is good only while that lives unchanged; here it
// points into the row, which outlasts the call. The API sees the text up to its first NUL, so a
// value to be written cannot carry one.
const char* OrNull(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

// Runs one row: lay down the old file, make the writes, do the read, then compare the file's
// bytes. The read comes before the byte comparison, so a row with both also shows that reading
// left the written file as it was.
TEST_P(ProfileRulesTest, Case) {
    const ProfileCase& c = GetParam();
    // Skipped for nullopt, which leaves the folder without the file; an empty string would make an
    // empty file instead.
    if (c.before) folder_.Write("control.ini", *c.before);
    for (const WriteStep& w : c.writes) {
        // A refused write ends the row here, since the read and the file comparison below would
        // only repeat the failure in a less clear form.
        ASSERT_TRUE(WritePrivateProfileString(w.section.c_str(), OrNull(w.key), OrNull(w.value), "control.ini"));
    }

    if (c.read.kind == Read::kString) {
        // Filled with '#' so that a byte the API did not touch can be told from one it wrote,
        // including a NUL.
        std::string buffer(200, '#');
        const int16_t n = GetPrivateProfileString(c.read.section.c_str(), c.read.key.c_str(), c.read.defaultText,
                                                  buffer.data(), c.read.bufferSize, "control.ini");
        // Takes n bytes and does not stop at a NUL: for "a\0b" the length is 3 and the bytes after
        // the NUL are compared too.
        EXPECT_EQ(std::string(buffer.data(), n), c.expect);
        // The returned length leaves out the terminator, which must stand right after the text.
        // With a buffer of one byte n is 0 and buffer[0] is the NUL.
        EXPECT_EQ(buffer[n], '\0');
        // The first byte beyond the size that was passed. With size 5 the text takes 0 to 3, the
        // NUL takes 4, and index 5 must still be '#'.
        EXPECT_EQ(buffer[c.read.bufferSize], '#') << "wrote past the buffer";
    } else if (c.read.kind == Read::kInt) {
        // The result is the number's low 16 bits: 70000 - 65536 gives 4464, and 4294967299, which
        // is 2^32 + 3, gives 3.
        const UINT n =
            GetPrivateProfileInt(c.read.section.c_str(), c.read.key.c_str(), c.read.defaultNumber, "control.ini");
        // The same bits as a signed field would hold them: 65533 - 65536 is -3, while 4464 stays
        // as it is.
        const int16_t field = static_cast<int16_t>(n);
        EXPECT_EQ(std::to_string(n) + "/" + std::to_string(field), c.expect);
    }
    // nullopt means that the file is not compared, not that it should be missing.
    if (c.after) {
        const std::optional<std::string> file = folder_.Read("control.ini");
        // Has to stop the test, because the next line dereferences the optional.
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(*file, *c.after);
    }
    // Rows that start without a file and write nothing also prove that a read does not create one.
    if (!c.before && c.writes.empty()) {
        EXPECT_FALSE(folder_.Read("control.ini").has_value()) << "a read made the file";
    }
}

// Turns a row's name into one GoogleTest accepts, which takes ASCII letters, digits and
// underscores: "']' as" becomes "____as".
std::string CaseName(const ::testing::TestParamInfo<ProfileCase>& info) {
    std::string name;
    // The cast matters because isalnum is undefined for a negative char other than EOF.
    for (const char* p = info.param.name; *p; ++p) name += (std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
    return name;
}

// Each row becomes a test of its own, named Profile/ProfileRulesTest.Case/ and then the result of
// CaseName, so one row can be run with a filter.
INSTANTIATE_TEST_SUITE_P(Profile, ProfileRulesTest, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
