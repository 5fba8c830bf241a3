#include "w16/user/controls/shortcut.h"

#include "w16/kernel/cp932.h"

namespace w16::user {

namespace {

constexpr char kShortcutMark = '\x1e';
constexpr char kHiddenMark = '\x1f';

bool IsMark(char c) { return c == kShortcutMark || c == kHiddenMark; }

// Walks the text, calling shown(first byte, bytes, is the shortcut) for each character that shows.
template <typename Shown>
void Walk(std::string_view text, Shown shown) {
    bool marked = false;
    for (size_t i = 0; i < text.size();) {
        const char mark = text[i];
        if (IsMark(mark)) {
            ++i;
            if (i == text.size() || IsMark(text[i])) continue;
            const size_t n = cp932::CharBytes(text, i);
            if (mark == kShortcutMark) {
                shown(i, n, !marked);
                marked = true;
            }
            i += n;
            continue;
        }
        const size_t n = cp932::CharBytes(text, i);
        shown(i, n, false);
        i += n;
    }
}

}  // namespace

ShownText ShowShortcut(std::string_view text) {
    ShownText result;
    result.text.reserve(text.size());
    bool lastStandsAlone = false;  // the last byte shown is a lead byte without its trail byte
    Walk(text, [&](size_t at, size_t bytes, bool shortcut) {
        // With the marker between them gone, a lead byte that stood alone would join the next character into
        // one that the text never held: it goes, as half a character goes wherever text is taken in.
        if (lastStandsAlone && cp932::IsTrailByte(static_cast<uint8_t>(text[at]))) {
            result.text.pop_back();
            if (result.underline == result.text.size()) result.underline = std::string::npos;
        }
        lastStandsAlone = bytes == 1 && cp932::IsLeadByte(static_cast<uint8_t>(text[at]));
        if (shortcut) result.underline = result.text.size();
        result.text.append(text, at, bytes);
    });
    return result;
}

uint8_t ShortcutKey(std::string_view text) {
    uint8_t key = 0;
    Walk(text, [&](size_t at, size_t bytes, bool shortcut) {
        if (!shortcut || bytes != 1) return;
        const auto c = static_cast<uint8_t>(text[at]);
        if (c >= 'a' && c <= 'z')
            key = static_cast<uint8_t>(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            key = c;
    });
    return key;
}

}  // namespace w16::user
