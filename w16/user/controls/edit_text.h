// The single-line edit field's text rules, apart from its window and its drawing: code page 932 bytes, the
// caret and the selection, typing, deleting, the byte limit, the width rule, scrolling and hit-testing.
//
// - The text only ever holds whole characters: single bytes, and lead bytes each followed by a trail byte. A
//   lead byte without its trail byte is dropped wherever text comes in, so that no later insertion can make it
//   the first half of a character that nobody typed, and the text holds no NUL byte.
// - Positions are byte offsets; the caret and the selection's anchor always stand between two characters,
//   never between the two bytes of one.
// - Typing and replacing admit a character only whole, and only while the text stays within the byte limit
//   and, in a field that does not scroll, within the width of the view. Setting the text obeys neither rule
//   (the platform's limit is for typing), but holds at most kMaxTextBytes.
// - The view shows the text from FirstVisible() onwards; x coordinates are pixels from the view's left edge.
//   A scrolling field keeps the caret in view (at an x from 0 to the view's width) and, when text is hidden
//   on the left, leaves no room free on the right; a field that does not scroll always shows the start.
// - In the password form every character, a double-byte one too, is shown and measured as one '*'.
//
// Nothing here knows windows or drawing, so that a fuzzer can drive it alone.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "w16/user/controls/char_width.h"

namespace w16::user {

class EditText {
public:
    // The platform's largest text of an edit field, and the limit of a field that was never given one.
    static constexpr size_t kMaxTextBytes = 32767;

    struct Change {
        bool textChanged = false;  // the field tells its parent (EN_CHANGE)
        bool refused = false;      // something typed or given did not fit, wholly or in part: the field beeps
    };

    explicit EditText(CharWidth width);

    // EM_LIMITTEXT: typing stops at `bytes`; 0, or more than kMaxTextBytes, means kMaxTextBytes. The text
    // already in the field stays as it is.
    void SetLimit(size_t bytes);
    size_t Limit() const { return limit_; }

    // The view's width in pixels, and whether the field scrolls (ES_AUTOHSCROLL) or stops typing when the text
    // reaches that width. Until this is called the view is unbounded.
    void SetView(int width, bool autoScroll);
    // ES_PASSWORD.
    void SetPassword(bool password);

    // WM_SETTEXT: the text up to its first NUL byte, without stray lead bytes, cut after kMaxTextBytes to whole
    // characters; the caret goes to the start.
    void SetText(std::string_view text);
    const std::string& Text() const { return text_; }
    // The text as the field draws it: in the password form, one '*' per character.
    std::string Shown() const;

    size_t Caret() const { return caret_; }
    size_t Anchor() const { return anchor_; }
    size_t SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    size_t SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }

    // EM_SETSEL: a position inside a double-byte character moves to its start, one past the end to the end.
    void Select(size_t anchor, size_t caret);
    void SelectAll();
    // The caret to `position` (moved onto a character boundary as Select does); with `extend` the anchor
    // stays, so that the selection runs from it to the caret (Shift, a mouse drag).
    void MoveTo(size_t position, bool extend);

    // One WM_CHAR byte. A lead byte waits for its trail byte, and the two go in as one character; any other
    // byte or call in between drops the waiting lead byte. The character 8 (Backspace) deletes; other control
    // characters are keys of the dialog, not text, and change nothing.
    Change Type(uint8_t byte);
    // The selection replaced by `text` (EM_REPLACESEL, a paste): as much of its start, in whole characters, as
    // the limit and the width admit, taken as SetText takes a text.
    Change Replace(std::string_view text);
    // The selection, or else the character before (Backspace) or after (Delete) the caret.
    Change Backspace();
    Change Delete();

    // Without `extend` a selection collapses: Left to its start, Right to its end.
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);

    // The first character the view shows.
    size_t FirstVisible() const { return first_; }
    // The x of a position, negative left of the view.
    int XOf(size_t position) const;
    // The position nearest to x: past the middle of a character is after it. Left of the view and right of
    // the text the positions go on to the text's start and end.
    size_t PositionAt(int x) const;

private:
    struct Layout {
        std::vector<size_t> starts;             // each character's first byte, then the text's size
        std::vector<int> left;                  // the x of each entry of `starts`, from the text's start
        size_t IndexOf(size_t position) const;  // the entry of the character boundary at or before position
    };

    // The layout of the text as it is now, measured once after each change of the text or its form.
    const Layout& Measure() const;
    int WidthOf(std::string_view character) const;
    Change Insert(std::string_view characters);
    Change Erase(size_t from, size_t to);
    void Place(size_t anchor, size_t caret);
    void Scroll();

    CharWidth width_;
    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t first_ = 0;
    size_t limit_ = kMaxTextBytes;
    int viewWidth_ = INT_MAX;
    bool autoScroll_ = true;
    bool password_ = false;
    int pendingLead_ = -1;  // a lead byte waiting for its trail byte
    mutable Layout layout_;
    mutable bool measured_ = false;
};

}  // namespace w16::user
