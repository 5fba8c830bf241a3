// The program's resources: the table that the resource compiler generates (w16/formats/resource_table.h), linked
// into the program and registered at start-up, and the lookup the loaders use.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include <w16/w16.h>

#include "w16/formats/resource_table.h"

namespace w16::resources {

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
            const int length =
                std::snprintf(number_, sizeof number_, "#%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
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
