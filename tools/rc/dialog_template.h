// A dialog template as the script describes it: the platform's own template, encoded in the platform's layout
// (w16/formats/dialog_format.h), so that what the compiler writes is what the dialog manager reads.
#pragma once

#include <cstdint>
#include <vector>

#include "error.h"
#include "w16/formats/dialog_format.h"

namespace rc {

using DialogTemplate = w16::dialog::DialogTemplate;
using DialogControl = w16::dialog::ControlTemplate;

// The template's bytes. A template that the layout cannot carry (a negative size, a NUL byte in a text, a
// font without DS_SETFONT or the reverse) stops the build at `where`.
std::vector<uint8_t> EncodeDialog(const DialogTemplate& dialog, const Location& where);

}  // namespace rc
