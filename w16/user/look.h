// The platform's look, in its default colour scheme: the one painter of frames, captions and controls. Each
// piece draws on a device context in that context's coordinates and only inside its clipping, so the
// window frames (on a screen context around the window) and the controls (in their WM_PAINT) share it.
#pragma once

#include <w16/w16.h>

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
// neither (2).
void CheckSquare(HDC dc, const RECT& r, int state);
inline constexpr int kCheckSquareSide = 13;

// A group box: a frame whose top line runs through the middle of the text, which stands on `background`
// near its left end.
void GroupFrame(HDC dc, const RECT& r, LPCSTR text, int16_t length, int16_t background);

// The focus rectangle: every other pixel of the outline inverted, so that drawing it again takes it away.
void FocusRect(HDC dc, const RECT& r);

// The text of a control that is greyed: in the grey text colour, over what is there.
void GreyedText(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t length);

}  // namespace w16::user::look
