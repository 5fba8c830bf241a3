// The program's resource table: what the resource compiler generates from the program's resource script and
// module definition, and the kernel registers at start-up and looks resources up in (w16/kernel/resources.h).
#pragma once

#include <cstdint>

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
//   dialog: the template in the layout of dialog_format.h.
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

}  // namespace w16::resources
