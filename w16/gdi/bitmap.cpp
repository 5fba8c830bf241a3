// Bitmaps: loaded from the program's resources, or made blank for a device context.
#include <w16/w16.h>

#include <string_view>

#include "w16/formats/dib.h"
#include "w16/gdi/context.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"
#include "w16/kernel/say.h"

using namespace w16::gdi;

// A loaded bitmap is kept in the screen's format and GetObject describes it so (32 bits a pixel, one plane),
// whatever bit count its resource was stored with.
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    if (instance != w16::kProgramInstance || !name) return 0;
    const w16::resources::NameText label(name);
    if (w16::faults::ShouldFail("LoadBitmap", label.Text())) return 0;
    const w16::resources::Entry* entry = w16::resources::Find(w16::resources::kTypeBitmap, name);
    if (!entry) return 0;

    w16::dib::Image image;
    const char* error = "";
    if (!w16::dib::DecodeDib({entry->data, entry->size}, image, error)) {
        w16::Say("bitmap resource %.*s is damaged: %s", static_cast<int>(label.Text().size()), label.Text().data(),
                 error);
        return 0;
    }
    std::unique_ptr<Object> bitmap = MakeBitmap(image.width, image.height);
    if (!bitmap) return 0;
    bitmap->pixels = std::move(image.pixels);
    return AddObject(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int16_t width, int16_t height) {
    if (!FindDc(dc)) return 0;
    std::unique_ptr<Object> bitmap = MakeBitmap(width, height);
    return bitmap ? AddObject(std::move(bitmap)) : 0;
}
