// A resource name as text, for messages and fault rules: a named resource by its name, a numbered one
// (MAKEINTRESOURCE) as "#" and its number, as resource scripts write it.
#pragma once

#include <w16/w16.h>

#include <cstdio>
#include <string_view>

namespace w16::gdi {

class ResourceName {
public:
    explicit ResourceName(LPCSTR name) {
        if (IS_INTRESOURCE(name)) {
            const int length = std::snprintf(number_, sizeof number_, "#%u",
                                             static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
            text_ = std::string_view(number_, static_cast<size_t>(length));
        } else {
            text_ = name;
        }
    }
    ResourceName(const ResourceName&) = delete;
    ResourceName& operator=(const ResourceName&) = delete;

    std::string_view Text() const { return text_; }

private:
    char number_[8] = {};
    std::string_view text_;
};

}  // namespace w16::gdi
