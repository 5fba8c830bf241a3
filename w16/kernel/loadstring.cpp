#include <w16/w16.h>

#include <cstring>
#include <string>

#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"

// Copies as much of the string as fits and always terminates it; a missing string (or another module's
// instance, since the program is the only module) leaves the empty text and answers 0.
int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) return 0;
    buffer[0] = '\0';
    if (instance != w16::kProgramInstance) return 0;
    if (w16::faults::ShouldFail("LoadString", std::to_string(id))) return 0;
    const w16::resources::Entry* entry = w16::resources::FindId(w16::resources::kTypeString, id);
    if (entry == nullptr) return 0;
    const uint32_t room = static_cast<uint32_t>(bufferSize) - 1;
    const uint32_t count = entry->size < room ? entry->size : room;
    std::memcpy(buffer, entry->data, count);
    buffer[count] = '\0';
    return static_cast<int16_t>(count);
}
