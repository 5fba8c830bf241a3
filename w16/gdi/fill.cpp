// Rectangles: FillRect, InvertRect; and reading one pixel back.
#include <w16/w16.h>

#include "w16/gdi/context.h"
#include "w16/kernel/handle_ranges.h"

using namespace w16::gdi;

namespace {

// A brush of colour + 1 names a system colour, as a window class background does.
bool BrushColour(HBRUSH brush, bool& draws, uint32_t& pixel) {
    // Tested before the object table, since such a value is a small number and not the handle of a
    // made brush: COLOR_WINDOW + 1 gives the pixel of COLOR_WINDOW.
    if (w16::handles::kSystemColourBrushes.Holds(brush) && brush <= COLOR_BTNHIGHLIGHT + 1) {
        draws = true;
        pixel = ToPixel(GetSysColor(static_cast<int16_t>(brush - 1)));
        return true;
    }
    const Object* object = FindObject(brush);
    if (!object || object->kind != ObjectKind::Brush) return false;
    // A hollow brush is still a valid one, so the answer stays true and only `draws` tells the
    // caller to leave the surface alone.
    draws = !object->hollow;
    pixel = object->colour;
    return true;
}

}  // namespace

int16_t FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    Dc* dc = FindDc(handle);
    bool draws = false;
    uint32_t pixel = 0;
    Target target;
    // Resolve comes last, so `target` is only prepared once the handle, rectangle and brush have
    // proved usable.
    if (!dc || !rect || !BrushColour(brush, draws, pixel) || !Resolve(*dc, target)) return 0;
    // Filling with a hollow brush counts as success, but only after the checks above, so a bad
    // device context still answers 0.
    if (!draws) return 1;
    const Rect area = ToSurface(*dc, target, rect->left, rect->top, rect->right, rect->bottom);
    Report(target, FillArea(target, area, pixel));
    return 1;
}

void InvertRect(HDC handle, const RECT* rect) {
    Dc* dc = FindDc(handle);
    Target target;
    if (!dc || !rect || !Resolve(*dc, target)) return;
    const Rect area = ToSurface(*dc, target, rect->left, rect->top, rect->right, rect->bottom);
    // The lambda answers the rectangle it touched, and Draw's result goes on to Report.
    Report(target, Draw(target, area, [&](const Surface& s) { return raster::Invert(s, target.clip, area); }));
}

COLORREF GetPixel(HDC handle, int16_t x, int16_t y) {
    // A colour made of three 8-bit channels leaves the top byte 0, so this value cannot be
    // confused with white, 0x00FFFFFF.
    constexpr COLORREF kInvalid = 0xFFFFFFFF;
    Dc* dc = FindDc(handle);
    Target target;
    if (!dc || !Resolve(*dc, target)) return kInvalid;
    const raster::Point p = ToSurface(*dc, target, x, y);
    uint32_t pixel = 0;
    if (!ReadPixel(target, p.x, p.y, pixel)) return kInvalid;
    return ToColorRef(pixel);
}
