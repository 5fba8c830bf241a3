// How the screen's changed parts reach the page's canvas: each damaged rectangle piece by piece of the tiles
// (canvas.h), a piece of one colour as a fill (the canvas's fillRect) and one with pixels of its own as an
// image in the canvas's byte order (putImageData: red, green, blue, alpha).
#pragma once

#include <cstdint>
#include <vector>

#include "w16/display/canvas.h"

namespace w16::display::web {

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // `colour` is 0x00RRGGBB.
    virtual void Fill(const Rect& rect, uint32_t colour) = 0;
    // `rgba` holds the rectangle's rows top-down, 4 bytes a pixel, with no gap between rows.
    virtual void Put(const Rect& rect, const uint8_t* rgba) = 0;
};

// Sends `rect` (cut to the screen) of `screen` to `page`, using `scratch` for the images.
void ShowRect(const Canvas& screen, const Rect& rect, PageCanvas& page, std::vector<uint8_t>& scratch);

}  // namespace w16::display::web
