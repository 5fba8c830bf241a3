#include "icon_png.h"

#include <algorithm>
#include <vector>

#include "error.h"
#include "png_writer.h"
#include "w16/formats/dib.h"
#include "w16/formats/resource_table.h"

namespace rc {

namespace {

// The icon scaled to size × size. Icon pixel (x, y) covers [x·size, (x+1)·size) of the picture's
// [0, side·size) across, and picture pixel (px, py) covers [px·side, (px+1)·side) of it: in those units every
// overlap is a whole number, and each picture pixel is side² of them.
std::vector<Rgba> Scale(const w16::dib::Image& image, const w16::dib::Image& mask, int size) {
    const int side = image.width;
    const auto overlap = [&](int icon, int picture) {
        return std::max(0, std::min((icon + 1) * size, (picture + 1) * side) - std::max(icon * size, picture * side));
    };
    const uint64_t whole = uint64_t{static_cast<uint32_t>(side)} * side;
    std::vector<Rgba> out(static_cast<size_t>(size) * size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Sums over the icon pixels under this one: the weight of the opaque ones, and their colours by it.
            uint64_t opaque = 0, red = 0, green = 0, blue = 0;
            for (int y = py * side / size; y < image.height && y * size < (py + 1) * side; ++y) {
                const int dy = overlap(y, py);
                for (int x = px * side / size; x < side && x * size < (px + 1) * side; ++x) {
                    const size_t at = static_cast<size_t>(y) * side + x;
                    if (mask.pixels[at] != 0) continue;
                    const uint64_t w = uint64_t{static_cast<uint32_t>(dy)} * static_cast<uint32_t>(overlap(x, px));
                    const uint32_t c = image.pixels[at];
                    opaque += w;
                    red += w * (c >> 16 & 0xFF);
                    green += w * (c >> 8 & 0xFF);
                    blue += w * (c & 0xFF);
                }
            }
            if (opaque == 0) continue;
            const auto round = [](uint64_t sum, uint64_t by) { return static_cast<uint8_t>((sum + by / 2) / by); };
            out[static_cast<size_t>(py) * size + px] =
                Rgba{round(red, opaque), round(green, opaque), round(blue, opaque), round(255 * opaque, whole)};
        }
    }
    return out;
}

}  // namespace

std::string IconPng(const CompiledProgram& program, const CompileInput& input, uint16_t id, int size) {
    const Resource* icon = nullptr;
    for (const Resource& r : program.resources)
        if (r.type == w16::resources::kTypeIcon && r.name.numbered && r.name.id == id) icon = &r;
    if (!icon) throw RcError(input.scriptPath, 0, "the script has no icon " + std::to_string(id));
    if (size < 1 || size > 1024) throw RcError(input.scriptPath, 0, "a picture of the icon is 1 to 1024 pixels square");
    w16::dib::Image image, mask;
    const char* error = nullptr;
    // The compiler checked the icon's file; what it keeps decodes as the program decodes it.
    if (!w16::dib::DecodeIconDib(icon->data, image, mask, error) || image.width != image.height)
        throw RcError(icon->where, std::string("icon ") + std::to_string(id) +
                                       " cannot be decoded: " + (error ? error : "it is not square"));
    return EncodePng(size, size, Scale(image, mask, size));
}

}  // namespace rc
