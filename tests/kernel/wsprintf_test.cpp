// The formatter: 16-bit arguments unless 'l' says 32, and at most 1024 bytes of output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include <w16/w16.h>

namespace {

// Pairs an expected text with a call that writes it, so one loop can run a table of conversions
// through wsprintf. The loop checks the text and the returned length; a second test pushes more
// text than the output limit allows and inspects the bytes around the cut.
struct FormatCase {
    const char* expect;
    std::function<int16_t(char*)> format;
};

TEST(Wsprintf, Conversions) {
    // Held in 16 bits, -3 is 0xFFFD: %d reads it as -3 and %u as 65533.
    const int16_t minus3 = -3;
    const WORD word = 0xBEEF;
    const LONG minus70000 = -70000;
    const DWORD big = 0xDEADBEEF;
    const FormatCase cases[] = {
        {"65533", [&](char* b) { return wsprintf(b, "%u", minus3); }},
        {"-3", [&](char* b) { return wsprintf(b, "%d", minus3); }},
        {"-3", [&](char* b) { return wsprintf(b, "%i", minus3); }},
        {"-1", [](char* b) { return wsprintf(b, "%d", 65535); }},
        {"4464", [](char* b) { return wsprintf(b, "%u", 70000); }},  // only the low 16 bits are taken
        {"70000", [](char* b) { return wsprintf(b, "%lu", static_cast<DWORD>(70000)); }},
        {"-70000", [&](char* b) { return wsprintf(b, "%ld", minus70000); }},
        {"beef BEEF", [&](char* b) { return wsprintf(b, "%x %X", word, word); }},
        {"deadbeef", [&](char* b) { return wsprintf(b, "%lx", big); }},
        {"000a", [](char* b) { return wsprintf(b, "%04x", 10); }},
        {"   42|42   |", [](char* b) { return wsprintf(b, "%5d|%-5d|", 42, 42); }},
        {"-0042", [](char* b) { return wsprintf(b, "%05d", -42); }},
        {"-42  ", [](char* b) { return wsprintf(b, "%-05d", -42); }},
        {"0", [](char* b) { return wsprintf(b, "%u", 0); }},
        {"A", [](char* b) { return wsprintf(b, "%c", 'A'); }},
        {"  abc|abc   |ab", [](char* b) { return wsprintf(b, "%5s|%-6s|%.2s", "abc", "abc", "abc"); }},
        {"\x83\x41=1", [](char* b) { return wsprintf(b, "%s=%u", "\x83\x41", 1); }},
        {"100%", [](char* b) { return wsprintf(b, "%d%%", 100); }},
        {"", [](char* b) { return wsprintf(b, ""); }},
    };
    for (const FormatCase& c : cases) {
        char buffer[64];
        // With no zero byte in the buffer, the text compares equal only if the formatter writes
        // its own terminator.
        std::memset(buffer, '#', sizeof buffer);
        const int16_t n = c.format(buffer);
        EXPECT_STREQ(buffer, c.expect);
        EXPECT_EQ(n, static_cast<int16_t>(std::strlen(c.expect))) << c.expect;
    }
}

TEST(Wsprintf, OutputStopsAt1024Bytes) {
    const std::string longText(2000, 'x');
    std::string buffer(1100, '#');
    // Two letters and 2000 x's would make 2002 bytes. Bytes 0 to 1023 hold text, the terminator
    // goes to index 1024 outside the count, and the filler at 1025 must survive; a full result
    // thus needs a buffer of 1025 bytes.
    EXPECT_EQ(wsprintf(buffer.data(), "ab%s", longText.c_str()), 1024);
    EXPECT_EQ(buffer.substr(0, 4), "abxx");
    EXPECT_EQ(buffer[1023], 'x');
    EXPECT_EQ(buffer[1024], '\0');
    EXPECT_EQ(buffer[1025], '#');
}

}  // namespace
