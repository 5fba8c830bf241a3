// The help file's source: UTF-8 text written for people, compiled into the help file's topics in code page
// 932 (w16/formats/help_file.h). See README.md for the grammar.
#pragma once

#include <string>
#include <string_view>

#include "w16/formats/help_file.h"

namespace hc {

// The topics of `source`; a fault stops the build with an rc::RcError at its line of `fileName`.
w16::help::HelpFile CompileSource(std::string_view source, const std::string& fileName);

}  // namespace hc
