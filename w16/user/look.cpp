#include "w16/user/look.h"

#include <algorithm>

#include "w16/gdi/font.h"
#include "w16/user/metrics.h"

namespace w16::user::look {

namespace {

using metrics::kBorder;

// A system colour as the brush that FillRect paints it with.
HBRUSH Colour(int16_t index) { return static_cast<HBRUSH>(index + 1); }

// The right and bottom edges are exclusive, as FillRect has them: a line one pixel wide at column
// x runs from x to x + 1. Callers reckon in int, and the result is narrowed to the 16-bit fields
// of RECT only here.
void Fill(HDC dc, int left, int top, int right, int bottom, int16_t colour) {
    const RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                 static_cast<int16_t>(bottom)};
    FillRect(dc, &r, Colour(colour));
}

// Text with its colours and background mode, leaving the context's own as they were.
void Text(HDC dc, int x, int y, LPCSTR text, int16_t length, int16_t colour, int16_t background = -1) {
    // A negative background means none, so the pixels between the strokes stay as they are. Each
    // setter returns the value it replaces, which is kept for the end.
    const int16_t mode = SetBkMode(dc, background < 0 ? TRANSPARENT : OPAQUE);
    const COLORREF textColour = SetTextColor(dc, GetSysColor(colour));
    // In transparent mode this colour does not show. It is set all the same, so that the restoring
    // below needs no condition.
    const COLORREF backgroundColour = SetBkColor(dc, background < 0 ? 0 : GetSysColor(background));
    TextOut(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), text, length);
    SetBkColor(dc, backgroundColour);
    SetTextColor(dc, textColour);
    SetBkMode(dc, mode);
}

}  // namespace

// The lines lie wholly inside `r`, so nested frames are drawn by shrinking the rectangle. The
// sides run only between the top and bottom lines.
void Border(HDC dc, const RECT& r, int width, int16_t colour) {
    Fill(dc, r.left, r.top, r.right, r.top + width, colour);
    Fill(dc, r.left, r.bottom - width, r.right, r.bottom, colour);
    Fill(dc, r.left, r.top + width, r.left + width, r.bottom - width, colour);
    Fill(dc, r.right - width, r.top + width, r.right, r.bottom - width, colour);
}

void DialogFrame(HDC dc, const RECT& r) {
    // What the two black lines leave of the frame's whole width, so that the three nested borders
    // add up to kDialogFrame.
    constexpr int kBand = metrics::kDialogFrame - 2 * kBorder;
    const auto inset = [&r](int by) {
        return RECT{static_cast<int16_t>(r.left + by), static_cast<int16_t>(r.top + by),
                    static_cast<int16_t>(r.right - by), static_cast<int16_t>(r.bottom - by)};
    };
    Border(dc, r, kBorder, COLOR_WINDOWFRAME);
    Border(dc, inset(kBorder), kBand, COLOR_ACTIVEBORDER);
    Border(dc, inset(kBorder + kBand), kBorder, COLOR_WINDOWFRAME);
}

void CaptionBar(HDC dc, const RECT& bar, bool active) {
    Fill(dc, bar.left, bar.top, bar.right, bar.bottom, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    Fill(dc, bar.left, bar.bottom, bar.right, bar.bottom + kBorder, COLOR_WINDOWFRAME);
}

void SystemMenuBox(HDC dc, const RECT& box) {
    Fill(dc, box.left, box.top, box.right, box.bottom, COLOR_BTNFACE);
    // This line stands in the column just right of `box`, not in it. A caption bar that spans the
    // same columns has to be painted before the box, or it would cover both.
    Fill(dc, box.right, box.top, box.right + kBorder, box.bottom, COLOR_WINDOWFRAME);
    // The bar: white, framed in black, across the middle with 3 pixels to spare on either side.
    const int middle = (box.top + box.bottom) / 2;
    // With a box from row 0 to 18 the middle is 9: the white takes rows 8 to 10, and the frame
    // around it rows 7 to 11.
    Fill(dc, box.left + 4, middle - 1, box.right - 4, middle + 2, COLOR_WINDOW);
    Border(dc, RECT{static_cast<int16_t>(box.left + 3), static_cast<int16_t>(middle - 2),
                    static_cast<int16_t>(box.right - 3), static_cast<int16_t>(middle + 3)},
           kBorder, COLOR_WINDOWFRAME);
}

void CaptionText(HDC dc, const RECT& area, LPCSTR text, int16_t length, bool active) {
    const int width = LOWORD(GetTextExtent(dc, text, length));
    // A title wider than the area starts at its left edge, so that its beginning shows and only
    // its end runs over. With 100 pixels for a title of 130, the offset is 0 and not -15.
    const int x = area.left + std::max(0, (area.right - area.left - width) / 2);
    const int y = area.top + (area.bottom - area.top - font::kCellHeight) / 2;
    Text(dc, x, y, text, length, active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
}

void Edges(HDC dc, const RECT& r, Edge edge) {
    const int16_t light = edge == Edge::Raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    const int16_t shade = edge == Edge::Raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    // The light lines stop one pixel short, which leaves the top right and bottom left corners,
    // where light meets shade, to the shade.
    Fill(dc, r.left, r.top, r.right - 1, r.top + 1, light);
    Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, light);
    Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, shade);
    Fill(dc, r.right - 1, r.top, r.right, r.bottom - 1, shade);
}

void ButtonFace(HDC dc, const RECT& r, bool pressed, bool isDefault) {
    // The outline leaves out its four corner pixels, which is what rounds the platform's buttons.
    Fill(dc, r.left + 1, r.top, r.right - 1, r.top + 1, COLOR_WINDOWFRAME);
    Fill(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, COLOR_WINDOWFRAME);
    Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, COLOR_WINDOWFRAME);
    Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, COLOR_WINDOWFRAME);
    int outline = 1;
    if (isDefault) {
        Border(dc, RECT{static_cast<int16_t>(r.left + 1), static_cast<int16_t>(r.top + 1),
                        static_cast<int16_t>(r.right - 1), static_cast<int16_t>(r.bottom - 1)},
               kBorder, COLOR_WINDOWFRAME);
        outline = 2;
    }
    const RECT face{static_cast<int16_t>(r.left + outline), static_cast<int16_t>(r.top + outline),
                    static_cast<int16_t>(r.right - outline), static_cast<int16_t>(r.bottom - outline)};
    Fill(dc, face.left, face.top, face.right, face.bottom, COLOR_BTNFACE);
    if (pressed) {
        // Pressed, the face sinks: one line of shade along the top and the left, no light.
        Fill(dc, face.left, face.top, face.right, face.top + 1, COLOR_BTNSHADOW);
        Fill(dc, face.left, face.top + 1, face.left + 1, face.bottom, COLOR_BTNSHADOW);
        return;
    }
    // Raised: light above and to the left, a shade two pixels deep below and to the right.
    Edges(dc, face, Edge::Raised);
    Fill(dc, face.left + 1, face.bottom - 2, face.right - 1, face.bottom - 1, COLOR_BTNSHADOW);
    Fill(dc, face.right - 2, face.top + 1, face.right - 1, face.bottom - 2, COLOR_BTNSHADOW);
}

void CheckSquare(HDC dc, const RECT& r, int state) {
    Border(dc, r, kBorder, COLOR_WINDOWFRAME);
    Fill(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, state == 2 ? COLOR_BTNFACE : COLOR_WINDOW);
    if (state != 1) return;
    // The cross: both diagonals of the inside.
    const int side = std::min(r.right - r.left, r.bottom - r.top) - 2;
    for (int i = 0; i < side; ++i) {
        Fill(dc, r.left + 1 + i, r.top + 1 + i, r.left + 2 + i, r.top + 2 + i, COLOR_WINDOWFRAME);
        Fill(dc, r.left + side - i, r.top + 1 + i, r.left + side - i + 1, r.top + 2 + i, COLOR_WINDOWFRAME);
    }
}

void GroupFrame(HDC dc, const RECT& r, LPCSTR text, int16_t length, int16_t background) {
    // The system font's half-width cell: the text stands one cell in, the top line through its middle.
    constexpr int kCell = 8;
    Border(dc, RECT{r.left, static_cast<int16_t>(r.top + font::kCellHeight / 2), r.right, r.bottom}, kBorder,
           COLOR_WINDOWFRAME);
    if (length > 0) Text(dc, r.left + kCell, r.top, text, length, COLOR_WINDOWTEXT, background);
}

void FocusRect(HDC dc, const RECT& r) {
    // One pixel at a time, on the pixels whose coordinates add up to an even number, round the outline.
    const auto dot = [dc](int x, int y) {
        if ((x + y) % 2 != 0) return;
        const RECT p{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 1),
                     static_cast<int16_t>(y + 1)};
        InvertRect(dc, &p);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

void GreyedText(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t length) {
    Text(dc, x, y, text, length, COLOR_GRAYTEXT);
}

}  // namespace w16::user::look
