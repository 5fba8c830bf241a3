// w16cp932: the tables of code page 932 that the kernel converts text with (w16/kernel/cp932_tables.h), made
// from the build machine's C library converter, so that a program converts as that converter does wherever
// it runs, in a web page too, where no such converter is.
//
//   w16cp932 OUT.cpp
//
// Exit code 0 on success; 1 when the C library has no CP932 converter or the file cannot be written; 2 for
// wrong arguments.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pending_file.h"
#include "w16/formats/cp932_bytes.h"
#include "w16/kernel/cp932_tables.h"

namespace {

using namespace w16::cp932::tables;
using w16::cp932::IsLeadByte;

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole of `in` converted, or nothing when the converter stops anywhere in it.
    std::optional<std::string> Convert(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char buffer[16];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return {};
        return std::string(buffer, static_cast<size_t>(outPtr - buffer));
    }

private:
    iconv_t cd_;
};

// The one code point that `utf32` (big-endian, as the converter writes it) holds, or nothing.
std::optional<char32_t> OneCodePoint(const std::optional<std::string>& utf32) {
    if (!utf32 || utf32->size() != 4) return {};
    char32_t c = 0;
    for (const char b : *utf32) c = (c << 8) | static_cast<uint8_t>(b);
    return c;
}

std::string Utf32(char32_t c) {
    std::string s(4, '\0');
    for (int i = 3; i >= 0; --i, c >>= 8) s[static_cast<size_t>(i)] = static_cast<char>(c & 0xFF);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: w16cp932 OUT.cpp\n";
        return 2;
    }
    Converter toUnicode("UTF-32BE", "CP932");
    Converter fromUnicode("CP932", "UTF-32BE");
    if (!toUnicode.ok() || !fromUnicode.ok()) {
        std::cerr << "w16cp932: the C library has no converter between CP932 and UTF-32\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Made by w16cp932 (tools/cp932) from the C library's CP932 converter. Do not edit.\n"
           "#include \"w16/kernel/cp932_tables.h\"\n\nnamespace w16::cp932::tables {\n\n"
           "const char32_t kSingle[256] = {";
    for (int b = 0; b < 256; ++b) {
        const auto c = IsLeadByte(static_cast<uint8_t>(b))
                           ? std::nullopt
                           : OneCodePoint(toUnicode.Convert(std::string(1, static_cast<char>(b))));
        out << (b % 8 == 0 ? "\n   " : "") << " 0x" << std::hex << static_cast<uint32_t>(c ? *c : kNoCharacter)
            << std::dec << ",";
    }
    out << "\n};\n\nconst char16_t kDouble[kLeadCount * kTrailCount] = {";
    int column = 0;
    for (int lead = 0; lead < 256; ++lead) {
        if (!IsLeadByte(static_cast<uint8_t>(lead))) continue;
        for (int trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const auto c = OneCodePoint(toUnicode.Convert(pair));
            if (c && (*c == 0 || *c > 0xFFFF)) {
                std::cerr << "w16cp932: the pair " << lead << " " << trail << " converts outside the 16 bits kept\n";
                return 1;
            }
            out << (column++ % 12 == 0 ? "\n   " : "") << " 0x" << std::hex << static_cast<uint32_t>(c ? *c : 0)
                << std::dec << ",";
        }
    }
    out << "\n};\n\nconst Encoding kEncodings[] = {";
    size_t count = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const auto bytes = fromUnicode.Convert(Utf32(c));
        if (!bytes || bytes->size() > 2) continue;
        unsigned value = 0;
        for (const char byte : *bytes) value = (value << 8) | static_cast<uint8_t>(byte);
        out << (count++ % 6 == 0 ? "\n   " : "") << " {0x" << std::hex << static_cast<unsigned>(c) << ", 0x" << value
            << ", " << std::dec << bytes->size() << "},";
    }
    out << "\n};\n\nconst size_t kEncodingCount = " << count << ";\n\n}  // namespace w16::cp932::tables\n";
    rc::PendingFile file(argv[1]);
    if (!file.Write(out.str()) || !file.Commit()) {
        std::cerr << "w16cp932: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
