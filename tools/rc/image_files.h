// Bitmap and icon files as a script names them, checked field by field and reduced to what the program
// keeps: a bitmap's device-independent bitmap (the file without its 14-byte file header) and an icon's one
// image (information header, colour table, colour rows, AND mask).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "error.h"

namespace rc {

// `name` is the file as the script wrote it, for messages; a fault stops the build at `where`.
std::vector<uint8_t> ReadBitmapFile(const std::string& bytes, const std::string& name, const Location& where);
std::vector<uint8_t> ReadIconFile(const std::string& bytes, const std::string& name, const Location& where);

}  // namespace rc
