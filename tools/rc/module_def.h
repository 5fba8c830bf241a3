// The module definition (.def): the module's name, its description and its exports by name and ordinal.
// The segment, heap, stack, stub and executable-type statements of the platform's linker are accepted and
// have no meaning here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct ModuleExport {
    std::string name;
    uint16_t ordinal = 0;
};

struct ModuleDefinition {
    std::string name;         // NAME or LIBRARY
    std::string description;  // code page 932; empty without DESCRIPTION
    std::vector<ModuleExport> exports;
};

// `file` names the definition in messages. A fault throws RcError.
ModuleDefinition ParseModuleDefinition(std::string_view text, const std::string& file);

}  // namespace rc
