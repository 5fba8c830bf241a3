// One program's resources: its script and its module definition compiled together, and the C++ source that
// carries them into the program.
#pragma once

#include <string>
#include <vector>

#include "file_source.h"
#include "module_def.h"
#include "script.h"

namespace rc {

struct CompileInput {
    std::string scriptPath;
    std::string definitionPath;
    std::vector<std::string> includeDirs;
};

struct CompiledProgram {
    ModuleDefinition module;
    std::vector<Resource> resources;
    // Every file read: script, included files, bitmaps and icons, module definition.
    std::vector<std::string> dependencies;
};

CompiledProgram Compile(const CompileInput& input, FileSource& files);

// The generated source: the resource table as constant data, registered by a static initialiser. The
// same program gives the same bytes; `label` (the input names) goes into the opening comment only.
std::string EmitCpp(const CompiledProgram& program, const std::string& label);

}  // namespace rc
