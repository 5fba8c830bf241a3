// How the pure text rules (the edit field's, word wrap's) measure text without the drawing layer.
#pragma once

#include <functional>
#include <string_view>

namespace w16::user {

// Width in pixels of one character of code page 932 text, as the font draws it: one byte, or a lead byte and
// its trail byte. A text's width is the sum of its characters' widths. For the system font this is
// font::TextWidth of the character: kHalfWidth for a single byte, kFullWidth for a double-byte character.
using CharWidth = std::function<int(std::string_view character)>;

}  // namespace w16::user
