// The spriteconv command line: convert one picture text file into a .bmp or .ico file.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sprite {

// Runs `spriteconv MODE IN OUT` with args = {MODE, IN, OUT}. Returns the exit code: 0 on success, 1 when
// the input or output is at fault (FILE:LINE message on `err`, OUT left as it was), 2 on bad usage.
int RunSpriteconv(const std::vector<std::string>& args, std::ostream& err);

}  // namespace sprite
