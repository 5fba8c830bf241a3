// LoadIcon and DrawIcon. The system's icons exist once, at fixed handles; a program icon is decoded at its
// first load and the same handle answers every later load of it, as the platform shares resources.
#include "w16/gdi/icon.h"

#include <w16/w16.h>

#include <memory>
#include <utility>
#include <vector>

#include "w16/gdi/context.h"
#include "w16/gdi/icon_pictures.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/handle_table.h"
#include "w16/kernel/resources.h"
#include "w16/kernel/say.h"

namespace w16::gdi {

namespace {

// Identifiers count up from here, so 32513 becomes index 1 and the second picture.
constexpr int kFirstSystemIconId = 32512;  // IDI_APPLICATION

// The system icons decoded from their text pictures. The constructor asks for index 0, 1, 2 and so
// on until the answer is null, so the picture list alone decides how many icons exist.
struct SystemIcons {
    std::vector<Icon> icons;
    SystemIcons() {
        for (int index = 0; const char* const* rows = SystemIconPicture(index); ++index) {
            Icon& icon = icons.emplace_back();
            // Both planes start at 0, so each pixel needs only one write: "." whitens the mask and
            // leaves the image 0, while a letter colours the image and leaves the mask 0. That
            // keeps the rule stated at Icon.
            icon.image = {kIconSide, kIconSide, std::vector<uint32_t>(kIconSide * kIconSide, 0)};
            icon.mask = {kIconSide, kIconSide, std::vector<uint32_t>(kIconSide * kIconSide, 0)};
            for (int y = 0; y < kIconSide; ++y) {
                for (int x = 0; x < kIconSide; ++x) {
                    const char key = rows[y][x];
                    if (key == '.')
                        icon.mask.pixels[y * kIconSide + x] = 0x00FFFFFF;
                    else
                        icon.image.pixels[y * kIconSide + x] = PictureColour(key);
                }
            }
        }
    }
};

// Built at the first call and constant afterwards, so the addresses that FindIcon hands out stay
// valid.
const SystemIcons& TheSystemIcons() {
    static const SystemIcons icons;
    return icons;
}

// The table owns the decoded icons; byResource remembers which resource entry got which handle.
// Entries are compared by address, so sharing relies on resources::Find answering the same Entry
// for the same icon.
struct LoadedIcons {
    HandleTable<Icon> table{handles::kLoadedIcons};
    std::vector<std::pair<const resources::Entry*, uint16_t>> byResource;
};

LoadedIcons& TheLoadedIcons() {
    static LoadedIcons icons;
    return icons;
}

HICON LoadProgramIcon(LPCSTR name) {
    const resources::NameText label(name);
    // This comes before the search for an earlier load, so a forced failure also reaches an icon
    // that is already loaded.
    if (faults::ShouldFail("LoadIcon", label.Text())) return 0;
    const resources::Entry* entry = resources::Find(resources::kTypeIcon, name);
    if (!entry) return 0;
    LoadedIcons& loaded = TheLoadedIcons();
    for (const auto& [resource, handle] : loaded.byResource)
        if (resource == entry) return handle;

    auto icon = std::make_unique<Icon>();
    const char* error = "";
    if (!dib::DecodeIconDib({entry->data, entry->size}, icon->image, icon->mask, error)) {
        // The label is printed with an explicit length, and the precision of %.*s must be an int,
        // hence the cast.
        Say("icon resource %.*s is damaged: %s", static_cast<int>(label.Text().size()), label.Text().data(), error);
        return 0;
    }
    const uint16_t handle = loaded.table.Add(std::move(icon));
    // Only a real handle is remembered. If the table gave 0, the next load decodes the icon again
    // instead of finding a dead entry.
    if (handle) loaded.byResource.emplace_back(entry, handle);
    return handle;
}

}  // namespace

const Icon* FindIcon(uint16_t handle) {
    if (handles::kSystemIcons.Holds(handle)) {
        const std::vector<Icon>& system = TheSystemIcons().icons;
        // The handle range may be wider than the list of pictures, so a handle inside the range
        // can still name no icon and gives null.
        const size_t index = handle - handles::kSystemIcons.first;
        return index < system.size() ? &system[index] : nullptr;
    }
    return TheLoadedIcons().table.Find(handle);
}

}  // namespace w16::gdi

using namespace w16::gdi;

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name) return 0;
    if (instance == 0) {
        // Without an instance only numeric identifiers are accepted; a pointer to a string cannot
        // be turned into an index.
        if (!IS_INTRESOURCE(name)) return 0;
        // Identifier 32514 gives index 2, and a number below the base gives a negative index,
        // which the next line refuses.
        const int index = static_cast<int>(reinterpret_cast<uintptr_t>(name)) - kFirstSystemIconId;
        if (index < 0 || index >= static_cast<int>(TheSystemIcons().icons.size())) return 0;
        return static_cast<HICON>(w16::handles::kSystemIcons.first + index);
    }
    if (instance != w16::kProgramInstance) return 0;
    return LoadProgramIcon(name);
}

// Draws at a logical position but at the icon's own size: the mapping moves the corner and does
// not stretch the picture. Resolve must succeed before ToSurface, which reads the target that it
// fills.
BOOL DrawIcon(HDC handle, int16_t x, int16_t y, HICON iconHandle) {
    Dc* dc = FindDc(handle);
    const Icon* icon = FindIcon(iconHandle);
    Target target;
    if (!dc || !icon || !Resolve(*dc, target)) return FALSE;
    const raster::Point at = ToSurface(*dc, target, x, y);
    // The masks and pictures are read only; the surfaces describe them for the raster functions.
    const Surface mask{const_cast<uint32_t*>(icon->mask.pixels.data()), icon->mask.width, icon->mask.height,
                       icon->mask.width};
    const Surface image{const_cast<uint32_t*>(icon->image.pixels.data()), icon->image.width, icon->image.height,
                        icon->image.width};
    // Right and bottom are exclusive: a 32 x 32 icon at surface point (10, 20) gives the box 10,
    // 20, 42, 52.
    const Rect box{at.x, at.y, at.x + image.width, at.y + image.height};
    Report(target, Draw(target, box,
                        [&](const Surface& s) { return raster::MaskedCopy(s, target.clip, at.x, at.y, mask, image); }));
    return TRUE;
}
