// The C library's own conversion between code page 932 and UTF-8, as the kernel converted before it had
// tables of its own: each character that does not convert (or is malformed) becomes one "?". The tests hold
// the kernel's tables to it, input for input.
#pragma once

#include <iconv.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "w16/kernel/cp932.h"

namespace cp932_reference {

class Converter {
public:
    Converter(const char* to, const char* from, bool fromCp932) : cd_(iconv_open(to, from)), fromCp932_(fromCp932) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    std::string operator()(std::string_view in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char buffer[512];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
            out += '?';
            const std::string_view rest(inPtr, inLeft);
            const size_t skip = error == EINVAL ? inLeft : fromCp932_ ? Cp932Length(rest) : Utf8Length(rest);
            inPtr += skip;
            inLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    static size_t Cp932Length(std::string_view rest) {
        return rest.size() >= 2 && w16::cp932::IsLeadByte(static_cast<uint8_t>(rest[0])) &&
                       w16::cp932::IsTrailByte(static_cast<uint8_t>(rest[1]))
                   ? 2
                   : 1;
    }
    static size_t Utf8Length(std::string_view rest) {
        const auto b = static_cast<uint8_t>(rest[0]);
        const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
        if (n > rest.size()) return 1;
        for (size_t i = 1; i < n; ++i) {
            if ((static_cast<uint8_t>(rest[i]) & 0xC0) != 0x80) return 1;
        }
        return n;
    }

    iconv_t cd_;
    bool fromCp932_;
};

}  // namespace cp932_reference
