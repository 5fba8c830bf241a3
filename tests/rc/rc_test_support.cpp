/*
 * Builds small BMP and ICO files field by field in a string, and wraps the dialog decoder and the
 * resource compiler for the tests. MakeBmp and MakeIco append little-endian fields in file order
 * and share InfoHeader, so sizes and offsets have to be worked out before the first append. A test
 * can then damage one field in place with the Poke functions. CompileScript goes through
 * CompileFiles, which holds its input in a MemoryFileSource.
 */
#include "rc_test_support.h"

#include <gtest/gtest.h>

namespace rctest {

namespace {

void Append16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Append32(std::string& s, uint32_t v) {
    Append16(s, v & 0xFFFF);
    Append16(s, v >> 16);
}

std::string InfoHeader(int width, int storedHeight, int bitCount, uint32_t imageBytes) {
    std::string h;
    Append32(h, 40);
    Append32(h, static_cast<uint32_t>(width));
    Append32(h, static_cast<uint32_t>(storedHeight));
    Append16(h, 1);
    Append16(h, static_cast<uint32_t>(bitCount));
    Append32(h, 0);
    Append32(h, imageBytes);
    Append32(h, 0);
    Append32(h, 0);
    Append32(h, 0);  // all colours of the bit count
    Append32(h, 0);
    return h;
}

// Rows are padded to whole 32-bit units: 48 pixels at 4 bits are 192 bits, or 24 bytes, and 33
// pixels at 1 bit take 8 bytes.
uint32_t Stride(int width, int bitCount) { return (static_cast<uint32_t>(width * bitCount) + 31) / 32 * 4; }
uint32_t Colours(int bitCount) { return bitCount == 24 ? 0 : 1u << bitCount; }

}  // namespace

std::string MakeBmp(int width, int height, int bitCount) {
    const uint32_t image = Stride(width, bitCount) * static_cast<uint32_t>(height);
    const uint32_t offset = 14 + 40 + 4 * Colours(bitCount);
    std::string f = "BM";
    Append32(f, offset + image);
    Append32(f, 0);
    Append32(f, offset);
    f += InfoHeader(width, height, bitCount, image);
    for (uint32_t i = 0; i < Colours(bitCount); ++i) Append32(f, i * 0x010101);
    f += std::string(image, '\0');
    return f;
}

std::string MakeIco(int width) {
    const uint32_t colour = Stride(width, 4) * static_cast<uint32_t>(width);
    const uint32_t mask = Stride(width, 1) * static_cast<uint32_t>(width);
    const uint32_t image = 40 + 16 * 4 + colour + mask;
    std::string f;
    Append16(f, 0);
    Append16(f, 1);
    Append16(f, 1);
    f += static_cast<char>(width);
    f += static_cast<char>(width);
    f += static_cast<char>(16);
    f += '\0';
    Append16(f, 1);
    Append16(f, 4);
    Append32(f, image);
    // The image starts after the 6-byte directory header and one 16-byte entry.
    Append32(f, 22);
    // An icon's header counts the colour rows and the mask rows together, hence twice the width.
    f += InfoHeader(width, 2 * width, 4, colour + mask);
    for (uint32_t i = 0; i < 16; ++i) Append32(f, i);
    // At width 32 the colour data is 512 bytes, so the mask bytes start again at 0 and run to 127,
    // which gives both clear and set mask bits.
    for (uint32_t i = 0; i < colour + mask; ++i) f += static_cast<char>(i & 0xFF);
    return f;
}

void Poke16(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Poke32(std::string& bytes, size_t at, uint32_t value) {
    Poke16(bytes, at, static_cast<uint16_t>(value & 0xFFFF));
    Poke16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

Dialog ReadDialog(const std::vector<uint8_t>& bytes) {
    std::string error;
    const auto accepted = w16::dialog::Decode(
        bytes, [](std::string_view) { return true; }, &error);
    // A non-fatal check, because gtest's ASSERT macros only work in functions returning void.
    EXPECT_TRUE(accepted) << error;
    return accepted.value_or(Dialog{});
}

rc::CompiledProgram CompileFiles(const std::map<std::string, std::string>& files,
                                 const std::vector<std::string>& includeDirs) {
    rc::MemoryFileSource source;
    for (const auto& [path, bytes] : files) source.Add(path, bytes);
    return rc::Compile({"app.rc", "app.def", includeDirs}, source);
}

rc::CompiledProgram CompileScript(const std::string& script) {
    return CompileFiles({{"app.rc", script}, {"app.def", "NAME APP\n"}});
}

std::string Bytes(const rc::Resource& r) { return std::string(r.data.begin(), r.data.end()); }

}  // namespace rctest
