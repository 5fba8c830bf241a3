/*
 * Chooses the list of video drivers for SDL and answers questions about such lists, which Split
 * cuts into names that Same compares.
 */
#include "w16/display/sdl/drivers.h"

#include <strings.h>

#include <vector>

namespace w16::display::sdl {

namespace {

// Empty names are dropped: "x11,,wayland," gives x11 and wayland. The views point into the
// characters behind `list`, which must outlive them.
std::vector<std::string_view> Split(std::string_view list) {
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        if (!name.empty()) names.push_back(name);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

bool Same(std::string_view a, std::string_view b) {
    // The sizes must match first, or "x11" would equal the start of a longer name; the explicit
    // length is needed because a view has no terminating null.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string VideoDrivers(std::string_view requested, bool displaySet, bool waylandDisplaySet) {
    if (!requested.empty()) return std::string(requested);
    if (displaySet && waylandDisplaySet) return "x11,wayland";
    return waylandDisplaySet ? "wayland" : "x11";
}

bool NamesDriver(std::string_view list, std::string_view driver) {
    for (const std::string_view name : Split(list)) {
        if (Same(name, driver)) return true;
    }
    return false;
}

bool FirstDriverIs(std::string_view list, std::string_view driver) {
    const std::vector<std::string_view> names = Split(list);
    return !names.empty() && Same(names.front(), driver);
}

std::string WithoutDriver(std::string_view list, std::string_view driver) {
    std::string rest;
    for (const std::string_view name : Split(list)) {
        if (Same(name, driver)) continue;
        // Taking x11 from "x11" leaves an empty string, which VideoDrivers would read as no
        // request.
        if (!rest.empty()) rest += ',';
        rest += name;
    }
    return rest;
}

}  // namespace w16::display::sdl
