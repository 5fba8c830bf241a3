/*
 * Paints the visible parts of frames, captions, buttons, edit fields, menus and scroll bars onto a
 * device context that the caller supplies. Almost every shape comes down to Fill, one solid
 * rectangle in a system colour; Border, Edges and PressableFace build on it, and the functions for
 * whole controls combine these with ControlText. Rectangles leave out their right column and
 * bottom row, which is why so many coordinates carry a 1 more or less. Later fills cover earlier
 * ones, so the order within a function matters: background first, then lines, then text, and the
 * focus dots last. Nothing is remembered between calls: pressed, greyed, focused and the like come
 * in as arguments.
 */
#include "w16/user/core/look.h"

#include <algorithm>
#include <cstdint>

#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/shortcut.h"
#include "w16/user/controls/word_wrap.h"
#include "w16/user/core/metrics.h"

namespace w16::user::look {

namespace {

using metrics::kBorder;

// A system colour as the brush that FillRect paints it with.
HBRUSH Colour(int16_t index) { return static_cast<HBRUSH>(index + 1); }

// Callers compute in int and the coordinates are narrowed to the 16 bits of a RECT here, so they
// have to lie within that range.
void Fill(HDC dc, int left, int top, int right, int bottom, int16_t colour) {
    const RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                 static_cast<int16_t>(bottom)};
    FillRect(dc, &r, Colour(colour));
}

RECT RectOf(int left, int top, int right, int bottom) {
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

using font::TextWidth;

// Text with its colours and background mode, leaving the context's own as they were.
void Text(HDC dc, int x, int y, LPCSTR text, int16_t length, int16_t colour, int16_t background = -1) {
    // A negative `background` asks for transparent text. The 0 set as background colour below is
    // then only a placeholder, for no cell is filled with it.
    const int16_t mode = SetBkMode(dc, background < 0 ? TRANSPARENT : OPAQUE);
    const COLORREF textColour = SetTextColor(dc, GetSysColor(colour));
    const COLORREF backgroundColour = SetBkColor(dc, background < 0 ? 0 : GetSysColor(background));
    TextOut(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), text, length);
    SetBkColor(dc, backgroundColour);
    SetTextColor(dc, textColour);
    SetBkMode(dc, mode);
}

// The face of what a press sinks, a button's or a scroll-bar part's, inside its black lines. Raised: light
// above and to the left, a shade two pixels deep below and to the right. Pressed, the face sinks: one line of
// shade along the top and the left, no light.
void PressableFace(HDC dc, const RECT& face, bool pressed) {
    // On a face from (0, 0) to (10, 10), Edges puts the outer shade on row 9 and column 9. The two
    // fills after it add row 8 from x 1 to 8 and column 8 from y 1 to 7. They start one pixel in,
    // so the light line at the top and left stays whole.
    Fill(dc, face.left, face.top, face.right, face.bottom, COLOR_BTNFACE);
    if (pressed) {
        Fill(dc, face.left, face.top, face.right, face.top + 1, COLOR_BTNSHADOW);
        Fill(dc, face.left, face.top + 1, face.left + 1, face.bottom, COLOR_BTNSHADOW);
        return;
    }
    Edges(dc, face, Edge::Raised);
    Fill(dc, face.left + 1, face.bottom - 2, face.right - 1, face.bottom - 1, COLOR_BTNSHADOW);
    Fill(dc, face.right - 2, face.top + 1, face.right - 1, face.bottom - 2, COLOR_BTNSHADOW);
}

}  // namespace

// The frame lies wholly inside `r` and the interior is left as it was. The sides run only between
// the top and bottom strips, so no pixel is painted twice while `r` is at least two widths high
// and wide.
void Border(HDC dc, const RECT& r, int width, int16_t colour) {
    Fill(dc, r.left, r.top, r.right, r.top + width, colour);
    Fill(dc, r.left, r.bottom - width, r.right, r.bottom, colour);
    Fill(dc, r.left, r.top + width, r.left + width, r.bottom - width, colour);
    Fill(dc, r.right - width, r.top + width, r.right, r.bottom - width, colour);
}

// Three nested borders, each starting where the one outside it ends: a black line, the coloured
// band, a black line. The band's width is what the two lines leave of kDialogFrame, so the whole
// frame stays that wide if the metric changes.
void DialogFrame(HDC dc, const RECT& r) {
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
    // The separating line lies on the row just below `bar`, outside the rectangle, so the caller
    // must leave that row for it.
    Fill(dc, bar.left, bar.bottom, bar.right, bar.bottom + kBorder, COLOR_WINDOWFRAME);
}

void SystemMenuBox(HDC dc, const RECT& box) {
    Fill(dc, box.left, box.top, box.right, box.bottom, COLOR_BTNFACE);
    // This line too lies outside the rectangle, in the column just right of `box`.
    Fill(dc, box.right, box.top, box.right + kBorder, box.bottom, COLOR_WINDOWFRAME);
    // The bar: white, framed in black, across the middle with 3 pixels to spare on either side.
    const int middle = (box.top + box.bottom) / 2;
    // With a box from row 0 to 18 the middle is 9: the white covers rows 8 to 10 and its frame
    // rows 7 to 11.
    Fill(dc, box.left + 4, middle - 1, box.right - 4, middle + 2, COLOR_WINDOW);
    Border(dc,
           RECT{static_cast<int16_t>(box.left + 3), static_cast<int16_t>(middle - 2),
                static_cast<int16_t>(box.right - 3), static_cast<int16_t>(middle + 3)},
           kBorder, COLOR_WINDOWFRAME);
}

void CaptionText(HDC dc, const RECT& area, LPCSTR text, int16_t length, bool active) {
    const int width = LOWORD(GetTextExtent(dc, text, length));
    // A text wider than the area starts at its left edge instead of being centred, so its
    // beginning stays in view; it is not cut off here on the right. A text of 40 pixels in an area
    // of 100 starts 30 in.
    const int x = area.left + std::max(0, (area.right - area.left - width) / 2);
    const int y = area.top + (area.bottom - area.top - font::kCellHeight) / 2;
    Text(dc, x, y, text, length, active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
}

// Any edge but Raised swaps the two colours, which makes the rectangle look sunken. The top right
// and bottom left corner pixels belong to the lower and right lines in both cases.
void Edges(HDC dc, const RECT& r, Edge edge) {
    const int16_t light = edge == Edge::Raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    const int16_t shade = edge == Edge::Raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    Fill(dc, r.left, r.top, r.right - 1, r.top + 1, light);
    Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, light);
    Fill(dc, r.left, r.bottom - 1, r.right, r.bottom, shade);
    Fill(dc, r.right - 1, r.top, r.right, r.bottom - 1, shade);
}

// The corner pixels are not painted at all, so the caller must have put the right background under
// them first.
void ButtonFace(HDC dc, const RECT& r, bool pressed, bool isDefault) {
    // The outline leaves out its four corner pixels, which is what rounds the platform's buttons.
    Fill(dc, r.left + 1, r.top, r.right - 1, r.top + 1, COLOR_WINDOWFRAME);
    Fill(dc, r.left + 1, r.bottom - 1, r.right - 1, r.bottom, COLOR_WINDOWFRAME);
    Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, COLOR_WINDOWFRAME);
    Fill(dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, COLOR_WINDOWFRAME);
    int outline = 1;
    if (isDefault) {
        Border(dc,
               RECT{static_cast<int16_t>(r.left + 1), static_cast<int16_t>(r.top + 1),
                    static_cast<int16_t>(r.right - 1), static_cast<int16_t>(r.bottom - 1)},
               kBorder, COLOR_WINDOWFRAME);
        // A default button's second black line takes one more pixel from the face on every side:
        // in a button from 0 to 20 the face runs from 2 to 18 instead of 1 to 19.
        outline = 2;
    }
    PressableFace(dc, RectOf(r.left + outline, r.top + outline, r.right - outline, r.bottom - outline), pressed);
}

// State 1 draws the cross and state 2 fills the square with the button colour; any other value
// shows it empty. A press doubles the frame inwards and leaves the outer size alone.
void CheckSquare(HDC dc, const RECT& r, int state, bool pressed) {
    Border(dc, r, kBorder, COLOR_WINDOWFRAME);
    const int frame = pressed ? 2 * kBorder : kBorder;
    if (pressed)
        Border(dc, RectOf(r.left + kBorder, r.top + kBorder, r.right - kBorder, r.bottom - kBorder), kBorder,
               COLOR_WINDOWFRAME);
    Fill(dc, r.left + frame, r.top + frame, r.right - frame, r.bottom - frame,
         state == 2 ? COLOR_BTNFACE : COLOR_WINDOW);
    if (state != 1) return;
    // The cross: both diagonals of the inside within the plain frame, drawn over a pressed frame's inner line.
    const int side = std::min(r.right - r.left, r.bottom - r.top) - 2;
    // In a square of 13 at the origin `side` is 11: one diagonal runs from (1, 1) to (11, 11), the
    // other from (11, 1) to (1, 11), and they meet at (6, 6).
    for (int i = 0; i < side; ++i) {
        Fill(dc, r.left + 1 + i, r.top + 1 + i, r.left + 2 + i, r.top + 2 + i, COLOR_WINDOWFRAME);
        Fill(dc, r.left + side - i, r.top + 1 + i, r.left + side - i + 1, r.top + 2 + i, COLOR_WINDOWFRAME);
    }
}

// The dots invert what is there, so a second call with the same rectangle takes them away again.
// For that reason no pixel may be visited twice within one call.
void FocusRect(HDC dc, const RECT& r) {
    // One pixel at a time, on the pixels whose coordinates add up to an even number, round the outline.
    const auto dot = [dc](int x, int y) {
        // The pattern hangs on the context's coordinates, not on the rectangle's corner: one that
        // begins at (3, 4) has its first dot at (4, 4). Comparing with 0 also keeps this right for
        // negative sums, whose remainder is -1.
        if ((x + y) % 2 != 0) return;
        const RECT p = RectOf(x, y, x + 1, y + 1);
        InvertRect(dc, &p);
    };
    for (int x = r.left; x < r.right; ++x) {
        dot(x, r.top);
        // In a rectangle one row high the top and bottom lines are the same, and inverting it
        // twice would leave nothing.
        if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
    }
    // The corners were done with the rows above, so the sides leave them out.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        dot(r.left, y);
        if (r.right - 1 > r.left) dot(r.right - 1, y);
    }
}

// `underline` is a byte offset into `text`; one at or past the end, such as npos, means no
// underline. Greyed text ignores `colour`, and its underline turns grey with it.
void ControlText(HDC dc, int x, int y, std::string_view text, size_t underline, bool greyed, int16_t colour) {
    const int16_t ink = greyed ? COLOR_GRAYTEXT : colour;
    Text(dc, x, y, text.data(), static_cast<int16_t>(text.size()), ink);
    if (underline >= text.size()) return;
    const int left = x + TextWidth(text.substr(0, underline));
    // CharBytes keeps both bytes of a double-byte character together, so the line runs under the
    // whole character.
    const int width = TextWidth(text.substr(underline, cp932::CharBytes(text, underline)));
    Fill(dc, left, y + metrics::kUnderlineRow, left + width, y + metrics::kUnderlineRow + 1, ink);
}

namespace {

// The text of a button's face or label, its top left at (x, y), and the focus rectangle around it.
void Label(HDC dc, int x, int y, const ShownText& shown, bool greyed, int16_t colour, bool focused) {
    ControlText(dc, x, y, shown.text, shown.underline, greyed, colour);
    if (!focused) return;
    constexpr int m = metrics::kFocusMargin;
    // The rectangle is worked out from the text's own position, so it follows the text when a
    // pressed button shifts it.
    FocusRect(dc, RectOf(x - m, y - m, x + TextWidth(shown.text) + m, y + font::kCellHeight + m));
}

}  // namespace

void PushButton(HDC dc, const RECT& r, std::string_view text, bool isDefault, ButtonLook look) {
    // The four corners that the outline leaves out show what the button stands on.
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_WINDOW);
    ButtonFace(dc, r, look.pressed, isDefault);
    const ShownText shown = ShowShortcut(text);
    const int shift = look.pressed ? metrics::kPressedTextShift : 0;
    // Width is measured on the text as shown, after ShowShortcut, not on the raw `text`. A caption
    // wider than the button gives a negative offset and begins left of it.
    const int x = r.left + (r.right - r.left - TextWidth(shown.text)) / 2 + shift;
    const int y = r.top + (r.bottom - r.top - font::kCellHeight) / 2 + shift;
    Label(dc, x, y, shown, look.greyed, COLOR_BTNTEXT, look.focused);
}

void CheckBox(HDC dc, const RECT& r, std::string_view text, int state, ButtonLook look) {
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_WINDOW);
    constexpr int side = metrics::kCheckSquareSide;
    const int top = r.top + (r.bottom - r.top - side) / 2;
    // The square stands at the left edge, centred in height: a side of 13 in 21 rows leaves 4
    // above and 4 below. A press changes only the square, and the focus rectangle goes round the
    // text alone.
    CheckSquare(dc, RectOf(r.left, top, r.left + side, top + side), state, look.pressed);
    const int y = r.top + (r.bottom - r.top - font::kCellHeight) / 2;
    Label(dc, r.left + side + metrics::kCheckTextGap, y, ShowShortcut(text), look.greyed, COLOR_WINDOWTEXT,
          look.focused);
}

void GroupBox(HDC dc, const RECT& r, std::string_view text, bool greyed) {
    // The top line runs through the middle of the title's cells, which stand on the window colour.
    Border(dc, RectOf(r.left, r.top + font::kCellHeight / 2, r.right, r.bottom), kBorder, COLOR_WINDOWFRAME);
    const ShownText shown = ShowShortcut(text);
    // Without a title the top line stays unbroken.
    if (shown.text.empty()) return;
    const int x = r.left + metrics::kGroupTitleInset;
    // This wipes the stretch of the top line behind the title, so it has to come after the border
    // and before the text. The inside of the box is not filled, which leaves the controls standing
    // in it untouched.
    Fill(dc, x, r.top, x + TextWidth(shown.text), r.top + font::kCellHeight, COLOR_WINDOW);
    ControlText(dc, x, r.top, shown.text, shown.underline, greyed, COLOR_WINDOWTEXT);
}

void StaticText(HDC dc, const RECT& r, std::string_view text, Align align, bool prefix, bool greyed) {
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_WINDOW);
    ShownText shown;
    if (prefix)
        shown = ShowShortcut(text);
    else
        shown.text = text;
    const int width = r.right - r.left;
    int y = r.top;
    for (const WrappedLine& line : WrapText(shown.text, width, [](std::string_view c) { return TextWidth(c); })) {
        // Only a line that would start at or below the bottom is dropped. With cells of 16 rows
        // and a height of 20, two lines are drawn and the second reaches 12 rows past the
        // rectangle.
        if (y >= r.bottom) break;
        int x = r.left;
        if (align == Align::Center) x += (width - line.width) / 2;
        if (align == Align::Right) x += width - line.width;
        // The underline's offset counts from the start of the whole text and ControlText wants it
        // from the start of the line: offset 12 in a line that starts at 10 becomes 2. The other
        // lines get npos and stay without one.
        const bool underlined = shown.underline >= line.start && shown.underline < line.start + line.length;
        ControlText(dc, x, y, std::string_view(shown.text).substr(line.start, line.length),
                    underlined ? shown.underline - line.start : std::string::npos, greyed, COLOR_WINDOWTEXT);
        y += font::kCellHeight;
    }
}

void StaticIcon(HDC dc, const RECT& r, HICON icon) {
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_WINDOW);
    // With no icon the rectangle is still cleared.
    if (icon) DrawIcon(dc, r.left, r.top, icon);
}

void EditField(HDC dc, const RECT& r, int x, int y, std::string_view shown, size_t selectionStart, size_t selectionEnd,
               bool greyed) {
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_WINDOW);
    // Greyed text is drawn in one piece and shows no selection.
    if (greyed) {
        Text(dc, x, y, shown.data(), static_cast<int16_t>(shown.size()), COLOR_GRAYTEXT);
        return;
    }
    // The end is clamped first and the start then to the end, so the offsets are always in order
    // and inside the text. With 5 bytes shown, a selection from 7 to 9 becomes 5 to 5, and one
    // from 4 to 2 becomes 2 to 2; both highlight nothing.
    selectionEnd = std::min(selectionEnd, shown.size());
    selectionStart = std::min(selectionStart, selectionEnd);
    // Each piece is placed by the width of all the text before it. The offsets are bytes and must
    // not fall inside a double-byte character, or its halves would be drawn apart.
    const auto part = [&](size_t from, size_t to, int16_t colour, int16_t background) {
        if (from >= to) return;
        const std::string_view piece = shown.substr(from, to - from);
        Text(dc, x + TextWidth(shown.substr(0, from)), y, piece.data(), static_cast<int16_t>(piece.size()), colour,
             background);
    };
    part(0, selectionStart, COLOR_WINDOWTEXT, -1);
    part(selectionStart, selectionEnd, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT);
    part(selectionEnd, shown.size(), COLOR_WINDOWTEXT, -1);
}

void MenuFrame(HDC dc, const RECT& r) {
    Border(dc, r, kBorder, COLOR_WINDOWFRAME);
    Fill(dc, r.left + kBorder, r.top + kBorder, r.right - kBorder, r.bottom - kBorder, COLOR_MENU);
}

// `textLeft` and `acceleratorLeft` are positions in the context, not distances from `r`. A greyed
// item that is selected keeps its grey text on the highlight colour.
void MenuItem(HDC dc, const RECT& r, int textLeft, int acceleratorLeft, const MenuItemText& item, bool selected,
              bool greyed) {
    Fill(dc, r.left, r.top, r.right, r.bottom, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
    const int16_t colour = selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    const int y = r.top + (r.bottom - r.top - font::kCellHeight) / 2;
    ControlText(dc, textLeft, y, item.text, item.underline, greyed, colour);
    ControlText(dc, acceleratorLeft, y, item.accelerator, std::string_view::npos, greyed, colour);
}

namespace {

// The arrow on an arrow box: a head four rows deep and seven pixels across at its base, on a stem three wide
// and three deep, in the middle of the face (one pixel down and right while pressed, as a button's text).
void ScrollArrowGlyph(HDC dc, const RECT& face, bool up, bool pressed) {
    constexpr int kHeadRows = 4, kStemRows = 3, kStemHalf = 1;
    const int shift = pressed ? metrics::kPressedTextShift : 0;
    const int middle = (face.left + face.right) / 2 + shift;
    // The 7 rows are centred on the face: one from row 1 to 16 gives a top of 5, with 4 rows free
    // above and below.
    const int top = (face.top + face.bottom - kHeadRows - kStemRows) / 2 + shift;
    for (int row = 0; row < kHeadRows + kStemRows; ++row) {
        // Rows are counted from the tip, so one rule serves both directions. The half widths run
        // 0, 1, 2, 3 and then 1 for the stem, which makes rows of 1, 3, 5, 7, 3, 3 and 3 pixels;
        // for a down arrow the same rows come in reverse.
        const int fromTip = up ? row : kHeadRows + kStemRows - 1 - row;
        const int half = fromTip < kHeadRows ? fromTip : kStemHalf;
        Fill(dc, middle - half, top + row, middle + half + 1, top + row + 1, COLOR_BTNTEXT);
    }
}

}  // namespace

void VerticalScrollBar(HDC dc, const RECT& r, int thumbTop, ScrollArrow pressed) {
    constexpr int side = metrics::kScrollBar;
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_SCROLLBAR);
    Border(dc, r, kBorder, COLOR_WINDOWFRAME);
    // Each part is `side` rows from its first black line to its last; the bar's own frame gives the outer ones.
    const auto part = [&](int top, bool pressedLook) {
        Fill(dc, r.left, top, r.right, top + kBorder, COLOR_WINDOWFRAME);
        Fill(dc, r.left, top + side - kBorder, r.right, top + side, COLOR_WINDOWFRAME);
        const RECT face = RectOf(r.left + kBorder, top + kBorder, r.right - kBorder, top + side - kBorder);
        PressableFace(dc, face, pressedLook);
        return face;
    };
    // The call to `part` is an argument, so the face is painted before the arrow is drawn on it.
    ScrollArrowGlyph(dc, part(r.top, pressed == ScrollArrow::Up), true, pressed == ScrollArrow::Up);
    ScrollArrowGlyph(dc, part(r.bottom - side, pressed == ScrollArrow::Down), false, pressed == ScrollArrow::Down);
    // `thumbTop` counts rows from the top of the bar, and a negative one means no thumb. It is not
    // limited here: as the thumb is drawn last, a value below `side` would cover part of the up
    // arrow.
    if (thumbTop >= 0) part(r.top + thumbTop, false);
}

}  // namespace w16::user::look
