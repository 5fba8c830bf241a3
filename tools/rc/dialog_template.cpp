/*
 * Checks a dialog template before encoding it, so that a layout fault becomes a build error at
 * `where`.
 */
#include "dialog_template.h"

namespace rc {

std::vector<uint8_t> EncodeDialog(const DialogTemplate& dialog, const Location& where) {
    if (const std::string fault = w16::dialog::CheckTemplate(dialog); !fault.empty())
        throw RcError(where, "this dialog cannot be stored: " + fault);
    return w16::dialog::Encode(dialog);
}

}  // namespace rc
