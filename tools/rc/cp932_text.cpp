/*
 * Converts UTF-8 to code page 932 and decodes the escapes in quoted literals. Utf8ToCp932 walks
 * the text character by character: Utf8Length checks and measures each one, ASCII is copied, two
 * similar characters get a fixed code, and the rest goes through one shared iconv descriptor.
 * DecodeText and DecodePath share Decode, which collects plain text in a run and places bytes
 * given by number between the runs; only DecodeText has the runs converted. Faults are thrown as
 * RcError at the caller's location.
 */
#include "cp932_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

namespace rc {

namespace {

// Length of the well-formed UTF-8 character at the start of `s` (shortest form, no surrogates), 0 if none.
size_t Utf8Length(std::string_view s, char32_t* code) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    size_t n;
    char32_t c;
    if (b0 < 0x80) {
        *code = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        c = b0 & 0x07;
    } else {
        return 0;
    }
    if (s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: for E3 80 9C, c starts at 3, becomes 0xC0, then
        // 0x301C.
        c = (c << 6) | (b & 0x3F);
    }
    // The first byte's range does not rule out every bad form: E0 80 80 would give 0, ED A0 80 the
    // surrogate 0xD800, and F4 90 80 80 gives 0x110000, past the last code point.
    if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *code = c;
    return n;
}

std::string CodePoint(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

class Converter {
public:
    Converter() : cd_(iconv_open("CP932", "UTF-8")) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // One character, already known to be well-formed; false when it has no code page 932 form.
    bool Convert(std::string_view utf8Char, std::string* out) {
        // Four bytes hold the longest character Utf8Length accepts; copy itself does not check the
        // size of its target.
        char in[4];
        utf8Char.copy(in, utf8Char.size());
        char* inPtr = in;
        size_t inLeft = utf8Char.size();
        char buf[8];
        char* outPtr = buf;
        size_t outLeft = sizeof buf;
        // Puts the descriptor back into its initial state, so that nothing left from an earlier
        // character, even a failed one, affects this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return false;
        out->append(buf, static_cast<size_t>(outPtr - buf));
        return true;
    }

private:
    iconv_t cd_;
};

constexpr char32_t kWaveDash = 0x301C;
constexpr char32_t kFullwidthTilde = 0xFF5E;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view literal, const Location& where, bool convert) {
    std::string out;
    std::string run;
    auto flush = [&] {
        out += convert ? Utf8ToCp932(run, where) : run;
        run.clear();
    };
    // Scanning by bytes is enough, because every byte of a multi-byte UTF-8 character is 0x80 or
    // above and cannot be taken for a quote or a backslash.
    for (size_t i = 0; i < literal.size();) {
        const char c = literal[i];
        if (c == '"') {
            // The lexer lets a quote into a literal only as the doubled "".
            run += '"';
            i += 2;
            continue;
        }
        if (c != '\\') {
            run += c;
            ++i;
            continue;
        }
        if (i + 1 >= literal.size()) throw RcError(where, "a backslash ends the text");
        const char e = literal[i + 1];
        switch (e) {
            case 'n':
                // The named escapes stay in the run, because they stand for ASCII characters,
                // which the conversion leaves unchanged.
                run += '\n';
                i += 2;
                continue;
            case 't':
                run += '\t';
                i += 2;
                continue;
            case 'r':
                run += '\r';
                i += 2;
                continue;
            case '\\':
                run += '\\';
                i += 2;
                continue;
            case '"':
                run += '"';
                i += 2;
                continue;
            default: break;
        }
        unsigned value = 0;
        size_t used = 0;
        if (e == 'x' || e == 'X') {
            const int hi = i + 2 < literal.size() ? HexDigit(literal[i + 2]) : -1;
            const int lo = i + 3 < literal.size() ? HexDigit(literal[i + 3]) : -1;
            if (hi < 0 || lo < 0) throw RcError(where, "\\x must be followed by exactly two hex digits");
            value = static_cast<unsigned>(hi * 16 + lo);
            used = 4;
        } else if (e >= '0' && e <= '7') {
            used = 1;
            // used counts the backslash too, so the loop takes at most three digits: \101 goes 1,
            // 8, 65 and ends with used at 4, while a lone \0 ends with used at 2.
            while (used <= 3 && i + used < literal.size() && literal[i + used] >= '0' && literal[i + used] <= '7') {
                value = value * 8 + static_cast<unsigned>(literal[i + used] - '0');
                ++used;
            }
            if (value > 0xFF) throw RcError(where, "octal escape above \\377");
        } else {
            throw RcError(where, std::string("unknown escape \\") + e);
        }
        // An escaped byte is taken as it is, so it goes around the converter.
        flush();
        out += static_cast<char>(value);
        i += used;
    }
    // Text after the last escape is still waiting in the run.
    flush();
    return out;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8, const Location& where) {
    static Converter converter;
    if (!converter.ok()) throw RcError(where, "the C library has no UTF-8 to CP932 converter");
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const size_t n = Utf8Length(utf8.substr(i), &code);
        if (n == 0) throw RcError(where, "text is not valid UTF-8");
        // ASCII never reaches iconv, so a backslash or a tilde keeps its byte value.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code == kWaveDash || code == kFullwidthTilde) {
            // Text typed with either character gives the same two bytes, whichever of them iconv
            // itself would accept.
            out += "\x81\x60";
        } else if (!converter.Convert(utf8.substr(i, n), &out)) {
            throw RcError(
                where, "'" + std::string(utf8.substr(i, n)) + "' (" + CodePoint(code) + ") has no code page 932 form");
        }
        i += n;
    }
    return out;
}

std::string DecodeText(std::string_view literal, const Location& where) { return Decode(literal, where, true); }

std::string DecodePath(std::string_view literal, const Location& where) { return Decode(literal, where, false); }

}  // namespace rc
