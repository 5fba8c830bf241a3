// A program's icon resource as a PNG picture of any size, for the desktop's menus and launchers: the icon's
// colour image, transparent where its mask is, scaled by area. Each pixel of the picture is the average of
// the icon pixels it covers, weighed by how much of each it covers and by their opacity, so that a whole
// multiple of the icon's size shows every icon pixel as a block of one colour and any other size stays even.
#pragma once

#include <cstdint>
#include <string>

#include "compiler.h"

namespace rc {

// Icon `id` of `program` as a PNG file `size` pixels square (1 to 1024). An RcError at the script when the
// program has no such icon.
std::string IconPng(const CompiledProgram& program, const CompileInput& input, uint16_t id, int size);

}  // namespace rc
