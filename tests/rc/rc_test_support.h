// Shared pieces of the resource compiler tests: small bitmap and icon files made in memory, the dialog
// template reader, and compiling a set of in-memory files.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "compiler.h"
#include "file_source.h"
#include "w16/formats/dialog_format.h"

namespace rctest {

// A bottom-up BI_RGB bitmap file with a full colour table and zeroed pixels, every header field consistent.
std::string MakeBmp(int width, int height, int bitCount);
// A one-image icon file (width x width, 4 bits, full colour table) with the pixel bytes counting up.
std::string MakeIco(int width);

// Writes a little-endian value into a file made above, to break one field.
void Poke16(std::string& bytes, size_t at, uint16_t value);
void Poke32(std::string& bytes, size_t at, uint32_t value);

using Dialog = w16::dialog::DialogTemplate;
using Control = w16::dialog::ControlTemplate;

// Reads a template through the dialog manager's own decoder, with any class name taken as registered, and
// fails the calling test (returning an empty dialog) when the decoder rejects it.
Dialog ReadDialog(const std::vector<uint8_t>& bytes);

// Compiles "app.rc" and "app.def" (and whatever else is given) from memory.
rc::CompiledProgram CompileFiles(const std::map<std::string, std::string>& files,
                                 const std::vector<std::string>& includeDirs = {});

// The script with a minimal module definition.
rc::CompiledProgram CompileScript(const std::string& script);

// The bytes of a resource as a string, for comparing with literals.
std::string Bytes(const rc::Resource& r);

}  // namespace rctest
