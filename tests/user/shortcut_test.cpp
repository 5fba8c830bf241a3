// The shortcut group of a control text: what shows, which character is underlined, and the key that acts.
#include <gtest/gtest.h>

#include <string>

#include "system_font_width.h"
#include "w16/user/controls/shortcut.h"

namespace usertest {
namespace {

using w16::user::ShortcutKey;
using w16::user::ShowShortcut;

constexpr size_t kNone = std::string::npos;

TEST(Shortcut, TheGroupShowsAsItsLetterUnderlinedAndTheLetterIsTheKey) {
    struct Case {
        std::string text;
        std::string shown;
        size_t underline;
        uint8_t key;
    };
    const std::string kata = Sjis("ｶ");  // one byte, 0xB6
    // clang-format off
    const Case cases[] = {
        {Sjis("時間の間隔 (") + "\x1e" "T\x1f" + kata + "):", Sjis("時間の間隔 (T):"), 12, 'T'},
        {"OK", "OK", kNone, 0},
        {"\x1e" "d\x1f" + kata, "d", 0, 'D'},                // a small letter's key is the capital
        {"\x1e" "3", "3", 0, '3'},                          // no katakana: the letter alone
        {"A\x1e", "A", kNone, 0},                           // a marker at the end hides only itself
        {"A\x1f", "A", kNone, 0},
        {"\x1e\x1f" + kata + "B", "B", kNone, 0},           // a marker before a marker likewise
        {"\x1e" "A\x1e" "B", "AB", 0, 'A'},                 // the first marker names the shortcut
        {Sjis("\x1e" "アx"), Sjis("アx"), 0, 0},  // a double-byte character: shown, but no key
        {"\x1e-", "-", 0, 0},                               // nor a character that is no letter or digit
        {"", "", kNone, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const w16::user::ShownText shown = ShowShortcut(c.text);
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.underline, c.underline);
        EXPECT_EQ(ShortcutKey(c.text), c.key);
    }
}

TEST(Shortcut, MarkersNeverSplitNorMakeADoubleByteCharacter) {
    // The trail byte 0x1F does not exist, so a lead byte before a marker stands alone. Shown next to the
    // character after the marker it would make one character with it ("\x83" "A" is a katakana): it goes.
    struct Case {
        std::string text;
        std::string shown;
        size_t underline;
    };
    // clang-format off
    const Case cases[] = {
        {"\x83\x1e" "A", "A", 0},
        {"\x1e\x83\x1f" "ab", "b", kNone},      // the lone lead byte was the shortcut
        {"\x83\x1e" " x", "\x83" " x", 1},     // a blank is no trail byte: nothing joins
        {"\x83\x1e", "\x83", kNone},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const w16::user::ShownText shown = ShowShortcut(c.text);
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.underline, c.underline);
    }
    EXPECT_EQ(ShortcutKey("\x83\x1e"
                          "A"),
              'A');
}

}  // namespace
}  // namespace usertest
