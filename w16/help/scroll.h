// The help text's scrolling, apart from its window and its drawing: which line of the topic shows first, and
// the vertical scroll bar that moves it, as the platform's scroll bars are made: an arrow box at each end, the
// track between them and a square thumb that stands in the track as the first line stands in the range it
// may take. Sizes are in pixels of the bar, from its top; every part is metrics::kScrollBar rows from its
// first black line to its last, and neighbouring parts share a line.
#pragma once

namespace w16::help {

class Scroll {
public:
    // `lines` lines of which `page` show at once; the first line shown stays where it can.
    void SetSize(int lines, int page);

    int First() const { return first_; }
    int Lines() const { return lines_; }
    int Page() const { return page_; }
    // The highest first line: the one that shows the last line at the bottom.
    int Last() const;
    // Whether the topic is longer than the window.
    bool Needed() const { return Last() > 0; }

    // Moves the first line to `first`, or by `lines`, kept from 0 to Last(). True when it moved.
    bool To(int first);
    bool By(int lines) { return To(first_ + lines); }

private:
    int lines_ = 0;
    int page_ = 1;
    int first_ = 0;
};

enum class BarPart { None, UpArrow, PageUp, Thumb, PageDown, DownArrow };

// A vertical scroll bar `height` pixels high.
struct ScrollBar {
    int height = 0;

    // The thumb's top line for the scroll, or -1 when the bar has no room for it (or nothing to scroll).
    int ThumbTop(const Scroll& scroll) const;
    // The part at row `y` (outside the bar: None).
    BarPart PartAt(int y, const Scroll& scroll) const;
    // The first line that puts the thumb's top nearest to row `thumbTop`, as a drag of the thumb has it.
    int FirstForThumb(int thumbTop, const Scroll& scroll) const;

private:
    int Travel() const;  // rows the thumb's top can move through
};

}  // namespace w16::help
