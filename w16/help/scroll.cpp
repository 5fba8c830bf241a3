#include "w16/help/scroll.h"

#include <algorithm>

#include "w16/user/core/metrics.h"

namespace w16::help {

namespace {

constexpr int kSide = user::metrics::kScrollBar;
// The thumb's highest top is the up arrow's inner line, which it shares.
constexpr int kThumbMin = kSide - 1;

}  // namespace

void Scroll::SetSize(int lines, int page) {
    lines_ = std::max(lines, 0);
    page_ = std::max(page, 1);
    To(first_);
}

int Scroll::Last() const { return std::max(lines_ - page_, 0); }

bool Scroll::To(int first) {
    first = std::clamp(first, 0, Last());
    if (first == first_) return false;
    first_ = first;
    return true;
}

int ScrollBar::Travel() const {
    // From the up arrow's inner line to the down arrow's, which the thumb's bottom line shares.
    return (height - kSide) - (kSide - 1) - kThumbMin;
}

int ScrollBar::ThumbTop(const Scroll& scroll) const {
    if (!scroll.Needed() || Travel() < 0) return -1;
    // Rounded to the nearest row, so that the thumb stands at each end exactly when the text does.
    return kThumbMin + (Travel() * scroll.First() + scroll.Last() / 2) / scroll.Last();
}

BarPart ScrollBar::PartAt(int y, const Scroll& scroll) const {
    if (y < 0 || y >= height) return BarPart::None;
    if (y < kSide) return BarPart::UpArrow;
    if (y >= height - kSide) return BarPart::DownArrow;
    const int thumb = ThumbTop(scroll);
    if (thumb < 0) return BarPart::None;
    if (y < thumb) return BarPart::PageUp;
    if (y >= thumb + kSide) return BarPart::PageDown;
    return BarPart::Thumb;
}

int ScrollBar::FirstForThumb(int thumbTop, const Scroll& scroll) const {
    const int travel = Travel();
    if (travel <= 0 || !scroll.Needed()) return scroll.First();
    const int along = std::clamp(thumbTop - kThumbMin, 0, travel);
    return (along * scroll.Last() + travel / 2) / travel;
}

}  // namespace w16::help
