// Texts of the script: UTF-8 in the source, code page 932 in the program.
#pragma once

#include <string>
#include <string_view>

#include "error.h"

namespace rc {

// Converts UTF-8 to code page 932 with the C library's converter. Both the fullwidth tilde and the wave dash
// become the code page's wave dash 0x81 0x60, whichever of the two the converter knows. A character without
// a code page 932 form, or bytes that are not UTF-8, stop the build at `where`.
std::string Utf8ToCp932(std::string_view utf8, const Location& where);

// The content of a string literal (what stands between its quotes) as code page 932 bytes. Escapes: \n \t
// \r \\ \" , "" for a quote, \xHH (exactly two hex digits) and \ooo (one to three octal digits) for one byte,
// which is taken as it is, not converted.
std::string DecodeText(std::string_view literal, const Location& where);

// The same escapes, but the text stays UTF-8: for file names.
std::string DecodePath(std::string_view literal, const Location& where);

}  // namespace rc
