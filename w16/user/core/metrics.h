// The window system's metrics, in pixels: the one table that GetSystemMetrics answers from and that the
// frames, the captions and the input code draw and measure with.
#pragma once

#include <cstdint>

#include "w16/formats/dialog_format.h"
#include "w16/gdi/font.h"
#include "w16/gdi/icon_pictures.h"

namespace w16::user::metrics {

// A plain border (WS_BORDER), and the line around every frame: SM_CXBORDER, SM_CYBORDER.
inline constexpr int kBorder = 1;

// The modal dialog frame, its outer and inner lines included: SM_CXDLGFRAME, SM_CYDLGFRAME.
inline constexpr int kDialogFrame = 4;

// The caption as SM_CYCAPTION counts it: the bar, the line beneath it and the frame's line above it. That
// top line belongs to the frame, so above the client area a caption adds one border less than this.
inline constexpr int kCaption = 20;
inline constexpr int kCaptionBelowFrame = kCaption - kBorder;

// The system-menu box at the left of the caption, with the line that parts it from the title.
inline constexpr int kSystemMenuBox = kCaptionBelowFrame;

// A popup menu's items: the system font's cell with 2 pixels above and below, the text after room for a
// check mark, and the accelerator ("Alt+F4") three cells after the longest text.
inline constexpr int kMenuItemHeight = 20;
inline constexpr int kMenuTextLeft = 16;
inline constexpr int kMenuTextRight = 16;
inline constexpr int kMenuAcceleratorGap = 24;

// Moving a window with the keyboard moves it this far a key; a move keeps this much of it on the screen.
inline constexpr int kKeyboardMoveStep = 8;
inline constexpr int kMoveKeepsVisible = 32;

// Icons and cursors: SM_CXICON, SM_CYICON, SM_CXCURSOR, SM_CYCURSOR.
inline constexpr int kIcon = gdi::kIconSide;
inline constexpr int kCursor = 32;

// A second press of the same button on the same window is a double click when it comes this soon and this
// near: SM_CXDOUBLECLK, SM_CYDOUBLECLK, and the double-click time in milliseconds.
inline constexpr int kDoubleClickDistance = 4;
inline constexpr uint32_t kDoubleClickTime = 500;

// The caret shows for this many milliseconds, then hides for as long: the platform's default blink rate.
inline constexpr uint32_t kCaretBlinkTime = 530;

// Dialogs. Every dialog's controls are drawn in the system font, whose cell gives the dialog units: a template
// that names another face gets the system font too, for the platform has no other. Its cell makes a dialog unit
// 2 pixels both ways, so the dialogs that the platform lays out in pixels (the message box, the help window's
// strip) keep to whole units.
inline constexpr dialog::BaseUnits kDialogBaseUnits{font::kHalfWidth, font::kCellHeight};
inline constexpr int kDialogUnit = dialog::HorizontalUnitsToPixels(1, kDialogBaseUnits);
static_assert(dialog::VerticalUnitsToPixels(1, kDialogBaseUnits) == kDialogUnit);
// A push button of the platform's own dialogs is 14 dialog units high, as the dialogs' templates make one.
inline constexpr int kPushButtonHeight = dialog::VerticalUnitsToPixels(14, kDialogBaseUnits);

// The standard controls.
// The check box's square, and the room between it and the text.
inline constexpr int kCheckSquareSide = 13;
inline constexpr int kCheckTextGap = 4;
// A group box's title stands one half-width character in from the frame's left edge.
inline constexpr int kGroupTitleInset = 8;
// The row of a text's cell, from its top, that a shortcut's underline takes: just below the baseline.
inline constexpr int kUnderlineRow = 14;
// A pressed push button's text moves this far right and down with the face.
inline constexpr int kPressedTextShift = 1;
// The focus rectangle stands this far outside the text that it surrounds.
inline constexpr int kFocusMargin = 1;
// An edit field's text stands this far in from the left and right of its client area, and its caret is as
// wide as a border and as tall as the font's cell.
inline constexpr int kEditMargin = 2;
inline constexpr int kEditCaretWidth = kBorder;

// A vertical scroll bar: its width, which is also the side of the square arrow boxes at its ends and of its
// thumb (SM_CXVSCROLL, SM_CYVSCROLL, SM_CYVTHUMB), each counting the black lines around it.
inline constexpr int kScrollBar = 17;

}  // namespace w16::user::metrics
