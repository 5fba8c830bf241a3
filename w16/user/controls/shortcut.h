// A control text's keyboard shortcut as the Japanese edition writes it: 0x1E, the Latin letter, 0x1F and the
// half-width katakana of the same key, as in "(\x1eT\x1fｶ)". The controls show that group as its Latin letter
// underlined, "(T)"; the dialog manager takes the letter as the control's key. Both use these two functions,
// so that what shows and what acts agree.
//
// - 0x1E marks the character after it as the shortcut; 0x1F hides itself and the character after it (the
//   katakana). Neither marker shows, and a marker at the text's end, or before another marker, hides only
//   itself. The marker bytes are below every trail byte, so they never stand inside a double-byte character.
// - The first 0x1E names the text's shortcut; the character of a later one shows, not underlined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace w16::user {

struct ShownText {
    std::string text;                      // the text as it shows
    size_t underline = std::string::npos;  // the first byte of the character shown underlined; npos for none
};

ShownText ShowShortcut(std::string_view text);

// The key of the text's shortcut: its letter in upper case, which is the letter's virtual key, or its digit;
// 0 when the text has none, or marks a character that no key types alone.
uint8_t ShortcutKey(std::string_view text);

}  // namespace w16::user
