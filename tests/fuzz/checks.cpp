/*
 * Holds one name-to-check map that Registered constructors fill and lookups read.
 */
#include "checks.h"

#include <algorithm>
#include <map>

namespace w16::fuzz {
namespace {

std::map<std::string, CheckFunction, std::less<>>& Table() {
    // Built on first use, so Registered globals in different files may initialize in any order.
    static std::map<std::string, CheckFunction, std::less<>> table;
    return table;
}

}  // namespace

// A repeated name replaces the earlier check.
Registered::Registered(const char* name, CheckFunction check) { Table()[name] = check; }

CheckFunction FindCheck(std::string_view name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second;
}

std::vector<std::string> CheckNames() {
    std::vector<std::string> names;
    // The map's key order does the sorting.
    for (const auto& [name, check] : Table()) names.push_back(name);
    return names;
}

}  // namespace w16::fuzz
