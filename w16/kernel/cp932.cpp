#include "w16/kernel/cp932.h"

#include <algorithm>

#include "w16/kernel/cp932_tables.h"

namespace w16::cp932 {

namespace {

using tables::kNoCharacter;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The bytes of a UTF-8 character by the shape of its first byte: 1 to 4, the 5 and 6 of the first UTF-8,
// which the C library still reads as shapes, or 0 for a byte that starts none.
size_t ShapeLength(uint8_t b) {
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) return 2;
    if ((b & 0xF0) == 0xE0) return 3;
    if ((b & 0xF8) == 0xF0) return 4;
    if ((b & 0xFC) == 0xF8) return 5;
    if ((b & 0xFE) == 0xFC) return 6;
    return 0;
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

enum class Decoded { kCharacter, kMalformed, kCut };

// The character at the start of `rest`, read as the C library reads it: a first byte and the continuation
// bytes its shape asks for make a character, or a malformed one (an overlong form, a surrogate, past U+10FFFF)
// that is lost whole; a byte that cannot continue it leaves the first byte alone malformed; and a text that
// ends inside the shape is cut there.
Decoded DecodeUtf8(std::string_view rest, char32_t& c, size_t& length) {
    const auto first = static_cast<uint8_t>(rest[0]);
    const size_t n = ShapeLength(first);
    length = 1;
    if (n == 0) return Decoded::kMalformed;
    c = n == 1 ? first : n == 2 ? (first & 0x1F) : n == 3 ? (first & 0x0F) : (first & 0x07);
    for (size_t i = 1; i < n; ++i) {
        if (i >= rest.size()) return Decoded::kCut;
        const auto b = static_cast<uint8_t>(rest[i]);
        if (!IsContinuation(b)) return Decoded::kMalformed;
        c = (c << 6) | (b & 0x3F);
    }
    // A whole shape of 5 or 6 bytes loses its first byte alone; the rest follow one by one.
    if (n > 4) return Decoded::kMalformed;
    length = n;
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[n] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return Decoded::kMalformed;
    return Decoded::kCharacter;
}

const tables::Encoding* Encode(char32_t c) {
    const tables::Encoding* end = tables::kEncodings + tables::kEncodingCount;
    const tables::Encoding* at =
        std::lower_bound(tables::kEncodings, end, c, [](const tables::Encoding& e, char32_t v) { return e.code < v; });
    return at != end && at->code == c ? at : nullptr;
}

}  // namespace

std::string ToUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size() * 3 / 2);
    for (size_t i = 0; i < in.size();) {
        const auto b = static_cast<uint8_t>(in[i]);
        if (!IsLeadByte(b)) {
            const char32_t c = tables::kSingle[b];
            if (c == kNoCharacter) {
                out += '?';
            } else {
                AppendUtf8(out, c);
            }
            ++i;
            continue;
        }
        const size_t length = CharBytes(in, i);
        const char32_t c = length == 2 ? tables::kDouble[tables::LeadRow(b) * tables::kTrailCount +
                                                         (static_cast<uint8_t>(in[i + 1]) - tables::kFirstTrail)]
                                       : 0;
        if (c == 0) {
            out += '?';
        } else {
            AppendUtf8(out, c);
        }
        i += length;
    }
    return out;
}

std::string FromUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        char32_t c = 0;
        size_t length = 1;
        switch (DecodeUtf8(in.substr(i), c, length)) {
            case Decoded::kCut:
                // The rest is one character that the text ends inside.
                out += '?';
                return out;
            case Decoded::kMalformed: out += '?'; break;
            case Decoded::kCharacter:
                if (const tables::Encoding* e = Encode(c)) {
                    if (e->length == 2) out += static_cast<char>(e->bytes >> 8);
                    if (e->length >= 1) out += static_cast<char>(e->bytes & 0xFF);
                } else {
                    out += '?';
                }
                break;
        }
        i += length;
    }
    return out;
}

}  // namespace w16::cp932
