// The pure text rules' tests measure with the system font itself, and write their Japanese texts in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/char_width.h"

namespace usertest {

inline const w16::user::CharWidth kSystemFontWidth = [](std::string_view character) {
    return w16::font::TextWidth(reinterpret_cast<const uint8_t*>(character.data()), static_cast<int>(character.size()));
};

// A UTF-8 text in code page 932.
inline std::string Sjis(std::string_view utf8) { return w16::cp932::FromUtf8(utf8); }

}  // namespace usertest
