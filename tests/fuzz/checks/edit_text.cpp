// The edit field's text rules, driven step by step: code page 932 bytes typed one at a time (invalid lead and
// trail bytes among them), pastes, Backspace and Delete, caret moves and selections, new texts, limits,
// widths and the password form. After every step the text holds only whole characters, a step that made it
// longer kept it within the limit (and, in a field that does not scroll, within the width), and the caret,
// the anchor and the view stand between characters, the caret in view. A typed character goes in exactly when
// it fits, replacing the selection.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "fuzz_input.h"
#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/edit_text.h"

namespace w16::fuzz {
namespace {

using user::EditText;

int SystemFontWidth(std::string_view character) { return font::TextWidth(character); }

struct Field {
    EditText text{SystemFontWidth};
    // What the field was told, kept here to judge it by.
    size_t limit = EditText::kMaxTextBytes;
    int viewWidth = 0;
    bool autoScroll = true;
    bool password = false;
    std::optional<uint8_t> pendingLead;
};

// The character boundaries of a text, its end included; empty when it holds a NUL byte or half a character.
std::vector<size_t> Boundaries(const std::string& text) {
    std::vector<size_t> at;
    for (size_t i = 0; i < text.size();) {
        const size_t n = cp932::CharBytes(text, i);
        if (text[i] == '\0' || (n == 1 && cp932::IsLeadByte(static_cast<uint8_t>(text[i])))) return {};
        at.push_back(i);
        i += n;
    }
    at.push_back(text.size());
    return at;
}

bool IsBoundary(const std::vector<size_t>& at, size_t position) {
    for (const size_t b : at)
        if (b == position) return true;
    return false;
}

// The width of a text as the field measures it: each character, or each '*' in the password form.
int WidthOf(const Field& f, std::string_view text) {
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = cp932::CharBytes(text, i);
        width += SystemFontWidth(f.password ? "*" : text.substr(i, n));
        i += n;
    }
    return width;
}

std::string StateFault(const Field& f) {
    const EditText& t = f.text;
    const std::string& text = t.Text();
    const std::vector<size_t> at = Boundaries(text);
    if (at.empty()) return "the text holds a NUL byte or half a character";
    if (text.size() > EditText::kMaxTextBytes) return "the text is longer than any field holds";
    if (!IsBoundary(at, t.Caret()) || !IsBoundary(at, t.Anchor()))
        return "the caret or the anchor is inside a character";
    if (!IsBoundary(at, t.FirstVisible())) return "the view starts inside a character";
    if (t.Limit() != f.limit) return "the limit is not the one set";
    const std::string shown = t.Shown();
    if (f.password ? shown != std::string(at.size() - 1, '*') : shown != text)
        return "the field shows other than its text";
    if (!f.autoScroll) {
        if (t.FirstVisible() != 0) return "a field that does not scroll hides its start";
    } else {
        if (t.Caret() < t.FirstVisible()) return "the caret is left of the view";
        const int x = t.XOf(t.Caret());
        if (x < 0 || x > f.viewWidth) return "the caret is out of view";
        if (t.FirstVisible() > 0) {
            size_t previous = 0;
            for (const size_t b : at)
                if (b < t.FirstVisible()) previous = b;
            if (WidthOf(f, std::string_view(text).substr(previous)) <= f.viewWidth)
                return "text hidden on the left while there is room for it";
        }
    }
    return "";
}

// Judges a typed character: it goes in, replacing the selection, exactly when it fits.
std::string TypedFault(const Field& f, const std::string& before, size_t selStart, size_t selEnd,
                       std::string_view character, EditText::Change change) {
    const EditText& t = f.text;
    std::string kept = before;
    kept.erase(selStart, selEnd - selStart);
    const bool fits = kept.size() + character.size() <= f.limit &&
                      (f.autoScroll || WidthOf(f, kept) + WidthOf(f, character) <= f.viewWidth);
    if (!fits) {
        if (!change.refused) return "a character that does not fit was not refused";
        if (t.Text() != before) return "a character that does not fit changed the text";
        return "";
    }
    std::string expected = kept;
    expected.insert(selStart, character);
    if (change.refused || t.Text() != expected) return "a character that fits did not go in";
    if (t.Caret() != selStart + character.size() || t.HasSelection()) return "the caret is not after a typed character";
    return "";
}

std::string Type(Field& f, uint8_t byte) {
    EditText& t = f.text;
    const std::string before = t.Text();
    const size_t selStart = t.SelectionStart(), selEnd = t.SelectionEnd(), caret = t.Caret(), anchor = t.Anchor();
    std::string character;
    if (f.pendingLead && cp932::IsTrailByte(byte))
        character = {static_cast<char>(*f.pendingLead), static_cast<char>(byte)};
    f.pendingLead.reset();
    const EditText::Change change = t.Type(byte);
    if (!character.empty() || (byte >= 0x20 && byte != 0x7F && !cp932::IsLeadByte(byte))) {
        if (character.empty()) character = std::string(1, static_cast<char>(byte));
        return TypedFault(f, before, selStart, selEnd, character, change);
    }
    if (byte == '\b') return "";
    if (cp932::IsLeadByte(byte)) f.pendingLead = byte;
    if (t.Text() != before || t.Caret() != caret || t.Anchor() != anchor || change.textChanged)
        return "a lead byte or a control character changed the field";
    return "";
}

// One step chosen by the input; the problem it shows, if any.
std::string Step(Field& f, Input& in) {
    EditText& t = f.text;
    const std::string before = t.Text();
    const int widthBefore = WidthOf(f, before);
    const uint8_t op = in.Byte();
    if (op < 0x80) return Type(f, in.Byte());
    f.pendingLead.reset();
    EditText::Change change;
    bool grows = false;  // a step under the limit and the width
    const size_t room = before.size() + 3;
    switch (op % 12) {
        case 0:
            change = t.Replace(in.Take(in.Below(8)));
            grows = true;
            break;
        case 1: change = t.Backspace(); break;
        case 2: change = t.Delete(); break;
        case 3: t.Left(in.Bool()); break;
        case 4: t.Right(in.Bool()); break;
        case 5: t.Home(in.Bool()); break;
        case 6: t.End(in.Bool()); break;
        case 7: t.Select(in.Below(room), in.Below(room)); break;
        case 8: t.MoveTo(in.Below(room), in.Bool()); break;
        case 9: t.SelectAll(); break;
        case 10:
            t.SetText(in.Take(in.Below(48)));
            change.textChanged = true;
            break;
        case 11:
            switch (in.Below(3)) {
                case 0: {
                    const size_t limit = in.Below(48);
                    t.SetLimit(limit);
                    f.limit = limit == 0 ? EditText::kMaxTextBytes : limit;
                    break;
                }
                case 1:
                    f.password = in.Bool();
                    t.SetPassword(f.password);
                    break;
                default:
                    f.viewWidth = static_cast<int>(in.Below(200));
                    f.autoScroll = in.Bool();
                    t.SetView(f.viewWidth, f.autoScroll);
                    break;
            }
            break;
    }
    if (t.Text() != before && !change.textChanged) return "the text changed without a change said";
    if (grows && t.Text().size() > before.size() && t.Text().size() > f.limit) return "a paste went past the limit";
    if (grows && !f.autoScroll && WidthOf(f, t.Text()) > widthBefore && WidthOf(f, t.Text()) > f.viewWidth)
        return "a paste went past the width of a field that does not scroll";
    const size_t at = t.PositionAt(static_cast<int>(in.I16()));
    const std::vector<size_t> boundaries = Boundaries(t.Text());
    if (!boundaries.empty() && !IsBoundary(boundaries, at)) return "a point of the view is inside a character";
    return "";
}

std::string Check(std::string_view input) {
    Input in(input);
    Field f;
    const size_t limit = in.Below(48);
    f.limit = limit == 0 ? EditText::kMaxTextBytes : limit;
    f.viewWidth = static_cast<int>(in.Below(200));
    f.autoScroll = in.Bool();
    f.password = in.Bool();
    f.text.SetLimit(limit);
    f.text.SetView(f.viewWidth, f.autoScroll);
    f.text.SetPassword(f.password);
    f.text.SetText(in.Take(in.Below(48)));
    for (int step = 0; !in.Empty(); ++step) {
        std::string problem = Step(f, in);
        if (problem.empty()) problem = StateFault(f);
        if (!problem.empty()) return "step " + std::to_string(step + 1) + ": " + problem;
    }
    return StateFault(f);
}

}  // namespace

const Registered kRegistered{"edit_text", Check};

}  // namespace w16::fuzz
