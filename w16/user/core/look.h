// The platform's look, in its default colour scheme: the one painter of frames, captions and controls. Each
// piece draws on a device context in that context's coordinates and only inside its clipping, so the
// window frames (on a screen context around the window) and the controls (in their WM_PAINT) share it.
#pragma once

#include <w16/w16.h>

#include <cstddef>
#include <string_view>

namespace w16::user::look {

// A plain border of `width`, or the modal dialog frame: black lines outside and inside, the border colour
// between them.
void Border(HDC dc, const RECT& r, int width, int16_t colour);
void DialogFrame(HDC dc, const RECT& r);

// The caption bar (`bar` excludes the line beneath it, which this draws too), in the active or inactive
// colours.
void CaptionBar(HDC dc, const RECT& bar, bool active);
// The system-menu box at the caption's left: the grey square with the bar that stands for the menu, and
// the line that parts it from the title.
void SystemMenuBox(HDC dc, const RECT& box);
// The title centred in `area` and clipped by the context only: give it a context clipped to the area.
void CaptionText(HDC dc, const RECT& area, LPCSTR text, int16_t length, bool active);

// One-pixel 3-D edges: raised lights the top and left and shades the bottom and right; sunken the reverse.
enum class Edge { Raised, Sunken };
void Edges(HDC dc, const RECT& r, Edge edge);

// A push button: the black outline with its corners left out (twice as thick for the default button), the
// button face, and its raised edges, or the shade of a pressed button.
void ButtonFace(HDC dc, const RECT& r, bool pressed, bool isDefault);

// The check box's square, `r` its outside: white with a black frame, crossed when checked (1), grey when
// neither (2); while pressed, its frame is twice as thick.
void CheckSquare(HDC dc, const RECT& r, int state, bool pressed);

// The focus rectangle: every other pixel of the outline inverted, so that drawing it again takes it away.
void FocusRect(HDC dc, const RECT& r);

// One line of a control's text, its top left at (x, y), over what is there: in `colour`, or greyed in the grey
// text colour; the character whose first byte is `underline` (when the line holds it) underlined, as a
// shortcut shows.
void ControlText(HDC dc, int x, int y, std::string_view text, size_t underline, bool greyed, int16_t colour);

// The standard controls, each drawn whole in its client rectangle `r`. Button and static texts come as the
// control holds them, shortcut markers and all, and show their shortcut underlined (w16/user/controls/shortcut.h).
struct ButtonLook {
    bool pressed = false;
    bool focused = false;  // a focus rectangle around the text
    bool greyed = false;
};
// A push button: the face, and the text in its middle, one pixel down and right while pressed. Its corners
// show the window colour that the dialog stands on.
void PushButton(HDC dc, const RECT& r, std::string_view text, bool isDefault, ButtonLook look);
// A check box: the square at the left, in the middle of the height, the text to its right.
void CheckBox(HDC dc, const RECT& r, std::string_view text, int state, ButtonLook look);
// A group box: the frame, and its title near the left of the top line.
void GroupBox(HDC dc, const RECT& r, std::string_view text, bool greyed);

// A static text, wrapped at the width of `r` and aligned in it line by line; with `prefix` false the text
// shows as it is, markers and all.
enum class Align { Left, Center, Right };
void StaticText(HDC dc, const RECT& r, std::string_view text, Align align, bool prefix, bool greyed);

// An icon static: the window colour, and the icon at the top left.
void StaticIcon(HDC dc, const RECT& r, HICON icon);

// An edit field's inside: the window colour, and the line `shown` with its top left at (x, y), the bytes
// [selectionStart, selectionEnd) of it in the highlight colours.
void EditField(HDC dc, const RECT& r, int x, int y, std::string_view shown, size_t selectionStart, size_t selectionEnd,
               bool greyed);

// A popup menu's frame: the black line round it, the menu colour inside.
void MenuFrame(HDC dc, const RECT& r);

// One menu item across `r`: its text at `textLeft`, with the character at byte `underline` underlined, and
// its accelerator ("Alt+F4") at `acceleratorLeft`; in the highlight colours when selected, its text greyed
// when the item cannot be chosen.
struct MenuItemText {
    std::string_view text;
    size_t underline;
    std::string_view accelerator;
};
void MenuItem(HDC dc, const RECT& r, int textLeft, int acceleratorLeft, const MenuItemText& item, bool selected,
              bool greyed);

// A vertical scroll bar filling `r`, metrics::kScrollBar wide: framed in black, the arrow boxes at its ends
// (the `pressed` one sunk), the track in the scroll-bar colour between them and, unless `thumbTop` is
// negative, the square thumb whose top line is row `thumbTop` of `r`. The thumb's lines and the arrow
// boxes' inner lines may share a row when the thumb stands at an end.
enum class ScrollArrow { None, Up, Down };
void VerticalScrollBar(HDC dc, const RECT& r, int thumbTop, ScrollArrow pressed);

}  // namespace w16::user::look
