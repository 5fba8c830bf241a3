// The program's resources: the table that the resource compiler generates from the program's resource script
// and module definition, linked into the program and registered at start-up, and the lookup the loaders use.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include <w16/w16.h>

namespace w16::resources {

// Resource type numbers.
inline constexpr uint16_t kTypeBitmap = 2;
inline constexpr uint16_t kTypeIcon = 3;
inline constexpr uint16_t kTypeDialog = 5;
inline constexpr uint16_t kTypeString = 6;

// One resource. `name` is null when the resource is numbered (then `id` is its number) and the name as the
// script wrote it otherwise (then `id` is 0). Every data block is followed by one NUL byte that `size` does
// not count, so the data of a string is also a NUL-terminated text.
//   string: the text in code page 932, one entry per string id.
//   bitmap: the device-independent bitmap: 40-byte information header, colour table, pixel rows.
//   icon:   the one image of the icon: information header (its height counts the colour image and the mask
//           together), colour table, colour rows, then the 1-bit AND mask rows.
//   dialog: the template in the layout of w16/kernel/dialog_format.h.
struct Entry {
    uint16_t type;
    uint16_t id;
    const char* name;
    const uint8_t* data;
    uint32_t size;
};

// A procedure the module definition exports by name, with its ordinal.
struct Export {
    const char* name;
    uint16_t ordinal;
};

// Everything the program's resource script and module definition describe. Texts are code page 932.
struct Table {
    const char* moduleName;
    const char* description;
    const Export* exports;
    uint16_t exportCount;
    const Entry* entries;
    uint32_t entryCount;
};

// Makes `table` the program's resources. A program registers exactly one; registering again replaces it
// (tests switch between fixtures this way). Always answers true, so that the generated table can register
// itself from a static initialiser.
bool Register(const Table* table);

// The registered table, or null when the program has no resources.
const Table* Program();

// Finds a resource of the program by type and name. `name` is either a number made with MAKEINTRESOURCE, a
// text of the form "#123" meaning the number 123, or a name, which is compared without regard to letter case.
const Entry* Find(uint16_t type, const char* name);

// Finds a numbered resource of the program.
const Entry* FindId(uint16_t type, uint16_t id);

// A resource name as text, for messages and fault rules, in the form that Find takes and resource scripts
// write: a named resource by its name, a numbered one (MAKEINTRESOURCE) as "#" and its number.
class NameText {
public:
    explicit NameText(LPCSTR name) {
        if (IS_INTRESOURCE(name)) {
            const int length = std::snprintf(number_, sizeof number_, "#%u",
                                             static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
            text_ = std::string_view(number_, static_cast<size_t>(length));
        } else {
            text_ = name;
        }
    }
    NameText(const NameText&) = delete;
    NameText& operator=(const NameText&) = delete;

    std::string_view Text() const { return text_; }

private:
    char number_[8] = {};
    std::string_view text_;
};

}  // namespace w16::resources
