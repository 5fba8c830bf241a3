// The numbers of dialog items: the conversion that GetDlgItemInt makes of a control's text, and the text that
// SetDlgItemInt gives it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace w16::user {

struct DialogInt {
    bool converted = false;  // GetDlgItemInt's translated flag
    uint16_t value = 0;      // the number's 16 bits; a signed number in two's complement
};

// Leading blanks (spaces, tabs) are skipped; a signed number may then have one '-' or '+'; then come one or
// more decimal digits, and nothing but blanks after them. A signed number must lie in -32768..32767, an
// unsigned one in 0..65535. Anything else does not convert and gives 0.
DialogInt ParseDialogInt(std::string_view text, bool isSigned);

// The decimal text of the 16 bits, read as a signed or an unsigned number.
std::string FormatDialogInt(uint16_t value, bool isSigned);

}  // namespace w16::user
