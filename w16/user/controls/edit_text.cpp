/*
 * Keeps the text, the anchor, the caret and the first visible position consistent through each
 * edit. Typed and given text goes through Insert and deletions through Erase; both change the
 * bytes, mark the layout stale and call Place, which sets the caret and scrolls. Measure rebuilds
 * the layout at its next use, so the stale mark has to be set before Place, whose scrolling may
 * read the layout. Positions are mapped to characters through that layout's two parallel lists.
 */
#include "edit_text.h"

#include <algorithm>

#include "w16/kernel/cp932.h"

namespace w16::user {

namespace {

constexpr int kNoLead = -1;

// The text up to its first NUL byte, without the lead bytes that have no trail byte after them.
std::string WholeCharacters(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::string whole;
    whole.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = cp932::CharBytes(text, i);
        if (n == 2 || !cp932::IsLeadByte(static_cast<uint8_t>(text[i]))) whole.append(text, i, n);
        i += n;
    }
    return whole;
}

}  // namespace

// The list starts with 0, so the step back from upper_bound has an entry to land on. With starts
// {0, 1, 3}, position 2 falls inside the second character and gives index 1; position 9 gives
// index 2, the end.
size_t EditText::Layout::IndexOf(size_t position) const {
    return static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), position) - starts.begin()) - 1;
}

EditText::EditText(CharWidth width) : width_(std::move(width)) {}

int EditText::WidthOf(std::string_view character) const { return width_(password_ ? "*" : character); }

const EditText::Layout& EditText::Measure() const {
    if (measured_) return layout_;
    Layout& layout = layout_;
    layout.starts.clear();
    layout.left.clear();
    int x = 0;
    for (size_t i = 0; i < text_.size();) {
        const size_t n = cp932::CharBytes(text_, i);
        layout.starts.push_back(i);
        layout.left.push_back(x);
        x += WidthOf(std::string_view(text_).substr(i, n));
        i += n;
    }
    // The closing entry gives the end of the text a place of its own, and an empty text one entry
    // of 0, so that back() and IndexOf work for it too.
    layout.starts.push_back(text_.size());
    layout.left.push_back(x);
    measured_ = true;
    return layout;
}

void EditText::SetLimit(size_t bytes) {
    pendingLead_ = kNoLead;
    limit_ = bytes == 0 || bytes > kMaxTextBytes ? kMaxTextBytes : bytes;
}

void EditText::SetView(int width, bool autoScroll) {
    pendingLead_ = kNoLead;
    viewWidth_ = std::max(width, 0);
    autoScroll_ = autoScroll;
    Scroll();
}

void EditText::SetPassword(bool password) {
    pendingLead_ = kNoLead;
    password_ = password;
    // A star may differ in width from the character it hides, so the old layout no longer holds.
    measured_ = false;
    Scroll();
}

void EditText::SetText(std::string_view text) {
    pendingLead_ = kNoLead;
    text_ = WholeCharacters(text);
    text_.resize(cp932::WholePrefix(text_, kMaxTextBytes));
    measured_ = false;
    first_ = 0;
    Place(0, 0);
}

std::string EditText::Shown() const {
    if (!password_) return text_;
    return std::string(Measure().starts.size() - 1, '*');
}

void EditText::Place(size_t anchor, size_t caret) {
    anchor_ = anchor;
    caret_ = caret;
    Scroll();
}

void EditText::Select(size_t anchor, size_t caret) {
    pendingLead_ = kNoLead;
    const Layout& layout = Measure();
    Place(layout.starts[layout.IndexOf(anchor)], layout.starts[layout.IndexOf(caret)]);
}

void EditText::SelectAll() { Select(0, text_.size()); }

void EditText::MoveTo(size_t position, bool extend) {
    pendingLead_ = kNoLead;
    const Layout& layout = Measure();
    const size_t caret = layout.starts[layout.IndexOf(position)];
    Place(extend ? anchor_ : caret, caret);
}

EditText::Change EditText::Type(uint8_t byte) {
    if (pendingLead_ != kNoLead) {
        const char pair[2] = {static_cast<char>(pendingLead_), static_cast<char>(byte)};
        pendingLead_ = kNoLead;
        // The pair is tried before the byte's own meaning, since trail bytes overlap with ASCII:
        // 0x5C after the lead byte 0x83 completes a character and is no backslash. A byte that
        // cannot be a trail byte drops the lead and is handled afresh below.
        if (cp932::IsTrailByte(byte)) return Insert({pair, 2});
    }
    if (byte == '\b') return Backspace();
    if (cp932::IsLeadByte(byte)) {
        pendingLead_ = byte;
        return {};
    }
    if (byte < 0x20 || byte == 0x7F) return {};
    const char single = static_cast<char>(byte);
    return Insert({&single, 1});
}

EditText::Change EditText::Replace(std::string_view text) {
    pendingLead_ = kNoLead;
    return Insert(WholeCharacters(text));
}

EditText::Change EditText::Insert(std::string_view characters) {
    const Layout& layout = Measure();
    const size_t start = SelectionStart(), end = SelectionEnd();
    // The selection counts as already removed, so a full field can still accept text in its place.
    // In a scrolling field with limit 5, "abc" and the caret at its end, "wxyz" gives `taken` 2:
    // the text becomes "abcwx" and the rest is refused.
    const size_t keptBytes = text_.size() - (end - start);
    const int keptWidth = layout.left.back() - (layout.left[layout.IndexOf(end)] - layout.left[layout.IndexOf(start)]);
    size_t taken = 0;
    int takenWidth = 0;
    while (taken < characters.size()) {
        const size_t n = cp932::CharBytes(characters, taken);
        const int w = WidthOf(characters.substr(taken, n));
        const bool fitsLimit = keptBytes + taken + n <= limit_;
        const bool fitsView = autoScroll_ || keptWidth + takenWidth + w <= viewWidth_;
        if (!fitsLimit || !fitsView) break;
        taken += n;
        takenWidth += w;
    }
    const bool refused = taken < characters.size();
    // Text of which nothing fits leaves the field as it was, selection and all.
    if (taken == 0 && (refused || start == end)) return {false, refused};
    // `taken` is 0 here when an empty text replaces a selection, which is then simply removed.
    text_.replace(start, end - start, characters.substr(0, taken));
    measured_ = false;
    Place(start + taken, start + taken);
    return {true, refused};
}

EditText::Change EditText::Erase(size_t from, size_t to) {
    if (from == to) return {};
    text_.erase(from, to - from);
    measured_ = false;
    Place(from, from);
    return {true, false};
}

EditText::Change EditText::Backspace() {
    pendingLead_ = kNoLead;
    if (HasSelection()) return Erase(SelectionStart(), SelectionEnd());
    const Layout& layout = Measure();
    const size_t index = layout.IndexOf(caret_);
    return index == 0 ? Change{} : Erase(layout.starts[index - 1], caret_);
}

EditText::Change EditText::Delete() {
    pendingLead_ = kNoLead;
    if (HasSelection()) return Erase(SelectionStart(), SelectionEnd());
    const Layout& layout = Measure();
    const size_t index = layout.IndexOf(caret_);
    return index + 1 == layout.starts.size() ? Change{} : Erase(caret_, layout.starts[index + 1]);
}

void EditText::Left(bool extend) {
    pendingLead_ = kNoLead;
    if (!extend && HasSelection()) return Place(SelectionStart(), SelectionStart());
    const Layout& layout = Measure();
    const size_t index = layout.IndexOf(caret_);
    const size_t caret = index == 0 ? 0 : layout.starts[index - 1];
    Place(extend ? anchor_ : caret, caret);
}

void EditText::Right(bool extend) {
    pendingLead_ = kNoLead;
    if (!extend && HasSelection()) return Place(SelectionEnd(), SelectionEnd());
    const Layout& layout = Measure();
    const size_t index = std::min(layout.IndexOf(caret_) + 1, layout.starts.size() - 1);
    const size_t caret = layout.starts[index];
    Place(extend ? anchor_ : caret, caret);
}

void EditText::Home(bool extend) {
    pendingLead_ = kNoLead;
    Place(extend ? anchor_ : 0, 0);
}

void EditText::End(bool extend) {
    pendingLead_ = kNoLead;
    Place(extend ? anchor_ : text_.size(), text_.size());
}

// With a view of 40 and eight 8-pixel characters, a caret at the end needs 64 pixels, so `first`
// moves to 3, leaving 40. Cut to four characters, the text is 32 wide and `first` returns to 0.
void EditText::Scroll() {
    if (!autoScroll_) {
        first_ = 0;
        return;
    }
    const Layout& layout = Measure();
    // After an edit `first_` may lie past the end or inside a character; IndexOf brings it back to
    // a boundary.
    size_t first = layout.IndexOf(first_);
    const size_t caret = layout.IndexOf(caret_);
    if (caret < first) first = caret;
    while (first < caret && layout.left[caret] - layout.left[first] > viewWidth_) ++first;
    // Text hidden on the left comes back into view while the rest of the text leaves room for it.
    const int textWidth = layout.left.back();
    while (first > 0 && textWidth - layout.left[first - 1] <= viewWidth_) --first;
    // The caret is still in view: the second loop moves back only while all the text from `first`
    // on fits.
    first_ = layout.starts[first];
}

int EditText::XOf(size_t position) const {
    const Layout& layout = Measure();
    return layout.left[layout.IndexOf(position)] - layout.left[layout.IndexOf(first_)];
}

size_t EditText::PositionAt(int x) const {
    const Layout& layout = Measure();
    const long long target = static_cast<long long>(layout.left[layout.IndexOf(first_)]) + x;
    // These two returns leave a target strictly inside the text, so the entry at `index + 1`
    // exists.
    if (target <= 0) return 0;
    if (target >= layout.left.back()) return text_.size();
    const size_t index =
        static_cast<size_t>(std::upper_bound(layout.left.begin(), layout.left.end(), target) - layout.left.begin()) - 1;
    const long long into = target - layout.left[index];
    const int width = layout.left[index + 1] - layout.left[index];
    // With `left` {0, 8, 24} and nothing scrolled, x 15 is 7 into the 16-pixel character and stays
    // before it; x 16 is exactly half and goes after.
    return into * 2 >= width ? layout.starts[index + 1] : layout.starts[index];
}

}  // namespace w16::user
