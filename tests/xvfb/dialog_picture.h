// A protected saver's dialogs as a picture of the screen shows them: the active dialog has a navy caption as
// wide as the dialog less its menu box (the prompt's 351 pixels, the notice's 319), and its icon stands below
// the caption's left end, the prompt's exclamation mark in yellow, the notice's stop sign in red. The
// figures are at most 48 pixels wide, so no run of navy of theirs is that long.
#pragma once

#include <cstdint>

#include "harness.h"

namespace xvfb {

enum class ActiveDialog { Neither, Prompt, Notice, Other };

inline constexpr uint32_t kCaptionNavy = 0x000080;
inline constexpr uint32_t kExclamationYellow = 0xFFFF00;
inline constexpr uint32_t kStopRed = 0xFF0000;

// Whether `colour` is somewhere in the rectangle [left, right) x [top, bottom) of the picture.
inline bool ColourIn(const Picture& p, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top < 0 ? 0 : top; y < bottom && y < p.height; ++y)
        for (int x = left < 0 ? 0 : left; x < right && x < p.width; ++x)
            if (p.At(x, y) == colour) return true;
    return false;
}

// The longest run of caption navy: the active dialog's caption, from `left` to `right` (exclusive) on `row`.
struct Caption {
    int left = 0, right = 0, row = 0;
    int Width() const { return right - left; }
    int Centre() const { return (left + right) / 2; }
};
inline Caption ActiveCaption(const Picture& p) {
    Caption longest;
    for (int y = 0; y < p.height; ++y) {
        int run = 0;
        for (int x = 0; x < p.width; ++x) {
            run = p.At(x, y) == kCaptionNavy ? run + 1 : 0;
            if (run > longest.Width()) longest = {x - run + 1, x + 1, y};
        }
    }
    return longest;
}

inline ActiveDialog ActiveDialogShown(const Picture& p) {
    const Caption caption = ActiveCaption(p);
    const int longest = caption.Width(), left = caption.left, row = caption.row;
    if (longest < 200) return ActiveDialog::Neither;
    // The icon: 32 pixels square, a little left of the caption's start and 25 rows below its top row.
    const auto icon = [&](uint32_t colour) { return ColourIn(p, left - 20, row + 20, left + 40, row + 62, colour); };
    if (longest >= 340 && longest <= 360 && icon(kExclamationYellow)) return ActiveDialog::Prompt;
    if (longest >= 300 && longest < 340 && icon(kStopRed)) return ActiveDialog::Notice;
    return ActiveDialog::Other;
}

}  // namespace xvfb
