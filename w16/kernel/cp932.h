// Code page 932 (Shift-JIS): conversion to and from UTF-8, on the byte classes of cp932_bytes.h.
#pragma once

#include <string>
#include <string_view>

#include "w16/formats/cp932_bytes.h"

namespace w16::cp932 {

// Each character that has no counterpart in the other encoding (or is malformed) becomes one "?"; the
// conversion never fails. A lead byte followed by a trail byte counts as one character even when the pair is
// not a valid code.
std::string ToUtf8(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);

}  // namespace w16::cp932
