// The platform's string functions. Texts are code page 932: case rules apply to the ASCII letters only, and
// the second byte of a double-byte character is never case-folded, even when its value is that of a letter
// (the katakana "ア" is 0x83 0x41, "ヂ" is 0x83 0x61: they are different characters).
#include <cstdint>
#include <cstring>

#include <w16/w16.h>

#include "w16/kernel/cp932.h"

namespace {

const uint8_t* Bytes(LPCSTR text) { return reinterpret_cast<const uint8_t*>(text ? text : ""); }

uint8_t UpperAscii(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }

}  // namespace

int16_t lstrlen(LPCSTR text) {
    if (!text) return 0;
    const size_t n = std::strlen(text);
    return static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
}

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
    if (!destination) return nullptr;
    const char* from = source ? source : "";
    std::memmove(destination, from, std::strlen(from) + 1);
    return destination;
}

int16_t lstrcmp(LPCSTR a, LPCSTR b) {
    const uint8_t* p = Bytes(a);
    const uint8_t* q = Bytes(b);
    for (; *p == *q; ++p, ++q)
        if (*p == 0) return 0;
    return *p < *q ? -1 : 1;
}

int16_t lstrcmpi(LPCSTR a, LPCSTR b) {
    const uint8_t* p = Bytes(a);
    const uint8_t* q = Bytes(b);
    // Both texts agree up to here, so a byte at the same position is a trail byte in both or in neither.
    bool trail = false;
    for (;; ++p, ++q) {
        const uint8_t x = trail ? *p : UpperAscii(*p);
        const uint8_t y = trail ? *q : UpperAscii(*q);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
        trail = !trail && w16::cp932::IsLeadByte(x);
    }
}

LPSTR AnsiUpper(LPSTR text) {
    // The single-character form: the character travels in the low byte of a pointer that has no high part.
    if (IS_INTRESOURCE(text)) {
        const uintptr_t value = reinterpret_cast<uintptr_t>(text);
        const uint8_t upper = UpperAscii(static_cast<uint8_t>(value & 0xFF));
        return reinterpret_cast<LPSTR>((value & ~uintptr_t{0xFF}) | upper);
    }
    for (uint8_t* p = reinterpret_cast<uint8_t*>(text); *p; ++p) {
        if (w16::cp932::IsLeadByte(*p)) {
            if (p[1] == 0) break;
            ++p;
        } else {
            *p = UpperAscii(*p);
        }
    }
    return text;
}
