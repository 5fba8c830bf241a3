#include "w16/kernel/resources.h"

#include <w16/w16.h>

#include "w16/kernel/cp932.h"

namespace w16::resources {

namespace {

// Zero-initialised before any static initialiser runs, so a table that registers itself from one is kept.
const Table* registered = nullptr;

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Letter case is ignored for single-byte letters only: the second byte of a double-byte character is
// compared as it is, since it may have the value of an ASCII letter.
bool SameName(const char* a, const char* b) {
    while (*a != '\0' && *b != '\0') {
        if (cp932::IsLeadByte(static_cast<uint8_t>(*a))) {
            if (a[0] != b[0] || a[1] != b[1]) return false;
            if (a[1] == '\0') return true;
            a += 2;
            b += 2;
            continue;
        }
        if (AsciiUpper(*a) != AsciiUpper(*b)) return false;
        ++a;
        ++b;
    }
    return *a == *b;
}

// "#123" names the resource numbered 123; anything else after the '#' names nothing.
bool ParseNumberName(const char* text, uint16_t* id) {
    if (text[0] != '#' || text[1] == '\0') return false;
    uint32_t value = 0;
    for (const char* p = text + 1; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + static_cast<uint32_t>(*p - '0');
        if (value > 0xFFFF) return false;
    }
    *id = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

bool Register(const Table* table) {
    registered = table;
    return true;
}

const Table* Program() { return registered; }

const Entry* FindId(uint16_t type, uint16_t id) {
    if (registered == nullptr) return nullptr;
    for (uint32_t i = 0; i < registered->entryCount; ++i) {
        const Entry& e = registered->entries[i];
        if (e.type == type && e.name == nullptr && e.id == id) return &e;
    }
    return nullptr;
}

const Entry* Find(uint16_t type, const char* name) {
    if (IS_INTRESOURCE(name)) return FindId(type, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
    uint16_t id = 0;
    if (ParseNumberName(name, &id)) return FindId(type, id);
    if (registered == nullptr) return nullptr;
    for (uint32_t i = 0; i < registered->entryCount; ++i) {
        const Entry& e = registered->entries[i];
        if (e.type == type && e.name != nullptr && SameName(e.name, name)) return &e;
    }
    return nullptr;
}

}  // namespace w16::resources
