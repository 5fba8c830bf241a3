// The single-line edit control: its window and its drawing around the text rules of EditText. A change
// paints the field again, within its own rectangle, and moves the caret; the parent hears EN_UPDATE and then
// EN_CHANGE after each change of the text, EN_MAXTEXT when typing did not fit, and EN_SETFOCUS and
// EN_KILLFOCUS as the focus comes and goes.
#include <w16/w16.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/edit_text.h"
#include "w16/user/core/input.h"
#include "w16/user/core/look.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/system_classes.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

// The same function measures for EditText and for VisiblePart, so the caret, the hit-testing and
// the drawn text agree on each character's width.
int SystemFontWidth(std::string_view character) { return font::TextWidth(character); }

struct EditState : ControlState {
    EditText text{SystemFontWidth};
    bool focused = false;
    bool dragging = false;  // the left button went down in the field and has not come up
};

EditState* StateOf(HWND window) { return user::StateOf<EditState>(window); }

// Where the text stands in the client area: the margin in from the left, the middle of the height.
struct Place {
    RECT client{};
    int x = 0, y = 0;
    int viewWidth = 0;
};

// Both results are clamped at 0, so a client area smaller than the cell or the two margins gives
// the top edge and an empty view. A client height of 24 with a cell of 16 would put y at 4.
Place PlaceOf(HWND window) {
    Place p;
    GetClientRect(window, &p.client);
    p.x = metrics::kEditMargin;
    p.y = std::max(0, (p.client.bottom - font::kCellHeight) / 2);
    p.viewWidth = std::max(0, p.client.right - 2 * metrics::kEditMargin);
    return p;
}

void SetView(HWND window, EditState& state) {
    const Window* w = Find(window);
    state.text.SetView(PlaceOf(window).viewWidth, (w->style & ES_AUTOHSCROLL) != 0);
}

// The part of the text that the view shows, in whole characters, as drawn (stars in a password field), and
// the selection within it.
struct Shown {
    std::string text;
    size_t selectionStart = 0, selectionEnd = 0;
};

// Walks the field's bytes but records the selection as offsets in the drawn string, because a star
// stands for one or two bytes. In a password field of three double-byte characters shown from the
// start, a selection of bytes 2 to 6 becomes 1 to 3 of "***".
Shown VisiblePart(const EditText& field, int viewWidth, bool password, bool withSelection) {
    Shown shown;
    const std::string& text = field.Text();
    size_t from = std::string::npos, to = 0;
    int x = 0;
    for (size_t i = field.FirstVisible(); i < text.size();) {
        const size_t n = cp932::CharBytes(text, i);
        const std::string_view character = password ? std::string_view("*") : std::string_view(text).substr(i, n);
        x += SystemFontWidth(character);
        if (x > viewWidth) break;
        if (withSelection && i >= field.SelectionStart() && i < field.SelectionEnd()) {
            if (from == std::string::npos) from = shown.text.size();
            to = shown.text.size() + character.size();
        }
        shown.text += character;
        i += n;
    }
    if (from != std::string::npos) {
        shown.selectionStart = from;
        shown.selectionEnd = to;
    }
    return shown;
}

void Paint(HWND window) {
    PaintControl<EditState>(window, [window](HDC dc, const Window& w, const EditState& state, const RECT&) {
        const Place p = PlaceOf(window);
        // The selection shows only while the field has the focus.
        const Shown shown = VisiblePart(state.text, p.viewWidth, (w.style & ES_PASSWORD) != 0, state.focused);
        look::EditField(dc, p.client, p.x, p.y, shown.text, shown.selectionStart, shown.selectionEnd,
                        (w.style & WS_DISABLED) != 0);
    });
}

void PlaceCaret(HWND window, const EditState& state) {
    // The caret is shared with other windows on this platform, so a field without the focus must
    // not move it.
    if (!state.focused) return;
    const Place p = PlaceOf(window);
    SetCaretPos(static_cast<int16_t>(p.x + state.text.XOf(state.text.Caret())), static_cast<int16_t>(p.y));
}

// What the view showed before a change, to tell whether the field must paint again.
struct Before {
    size_t caret, anchor, first;
    explicit Before(const EditText& t) : caret(t.Caret()), anchor(t.Anchor()), first(t.FirstVisible()) {}
    bool Same(const EditText& t) const {
        return caret == t.Caret() && anchor == t.Anchor() && first == t.FirstVisible();
    }
};

// After a change of the text or the selection: the field is to paint again, the caret moves, the window's
// text follows and the parent hears of it (its answer may change the field again, or destroy it).
void Changed(HWND window, const Before& before, EditText::Change change) {
    EditState* state = StateOf(window);
    if (!state) return;
    // The text is tested apart from the positions: Delete takes away the character after the caret
    // and can leave caret, anchor and first visible position all as they were.
    if (change.textChanged || !before.Same(state->text)) {
        InvalidateRect(window, nullptr, FALSE);
        PlaceCaret(window, *state);
    }
    if (change.textChanged) {
        // The window's copy is renewed before the parent is told, so a handler that reads it finds
        // the new text. After the first notification `state` may be gone; what follows uses only
        // the handle and `change`, which was passed by value.
        Find(window)->text = state->text.Text();
        NotifyParent(window, EN_UPDATE);
        NotifyParent(window, EN_CHANGE);
    }
    if (change.refused) NotifyParent(window, EN_MAXTEXT);
}

// Wraps one edit in the before-and-after comparison. An edit that returns nothing, such as a caret
// move, leaves `change` at its defaults, so it can repaint the field but sends the parent no
// notification.
template <typename Edit>
void Apply(HWND window, Edit edit) {
    EditState* state = StateOf(window);
    if (!state) return;
    const Before before(state->text);
    EditText::Change change;
    if constexpr (std::is_same_v<decltype(edit(state->text)), void>)
        edit(state->text);
    else
        change = edit(state->text);
    Changed(window, before, change);
}

// False hands the key on to DefWindowProc. Backspace has no case because it arrives as WM_CHAR and
// is handled by EditText::Type.
bool Key(HWND window, WPARAM key) {
    const bool extend = ShiftHeld();
    switch (key) {
        case VK_LEFT:
        case VK_UP: Apply(window, [&](EditText& t) { t.Left(extend); }); return true;
        case VK_RIGHT:
        case VK_DOWN: Apply(window, [&](EditText& t) { t.Right(extend); }); return true;
        case VK_HOME: Apply(window, [&](EditText& t) { t.Home(extend); }); return true;
        case VK_END: Apply(window, [&](EditText& t) { t.End(extend); }); return true;
        case VK_DELETE: Apply(window, [](EditText& t) { return t.Delete(); }); return true;
        default: return false;
    }
}

// The cast keeps the sign of the coordinate, which goes negative when a captured drag leaves the
// window on the left: 0xFFF6 must count as -10, not as 65526, or the caret would jump to the end
// of the text.
size_t PositionAt(HWND window, const EditState& state, LPARAM lParam) {
    return state.text.PositionAt(static_cast<int16_t>(LOWORD(lParam)) - PlaceOf(window).x);
}

void Focus(HWND window, bool gained) {
    EditState* state = StateOf(window);
    if (!state) return;
    // Set before PlaceCaret, which does nothing for a field without the focus.
    state->focused = gained;
    if (gained) {
        CreateCaret(window, 0, metrics::kEditCaretWidth, font::kCellHeight);
        PlaceCaret(window, *state);
        ShowCaret(window);
    } else {
        if (state->dragging && GetCapture() == window) ReleaseCapture();
        state->dragging = false;
        DestroyCaret();
    }
    InvalidateRect(window, nullptr, FALSE);
    // Told last, since the parent's handler may destroy the window and `state` with it.
    NotifyParent(window, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT GetText(const EditState& state, WPARAM size, LPARAM buffer) {
    // Size 0 must return here, or `size - 1u` would wrap round. The size counts the closing NUL:
    // for two double-byte characters and a size of 4, at most 3 bytes are free, so one whole
    // character is copied and 2 returned.
    if (size == 0 || !buffer) return 0;
    const std::string& text = state.text.Text();
    const size_t n = cp932::WholePrefix(text, size - 1u);
    std::memcpy(reinterpret_cast<char*>(buffer), text.data(), n);
    reinterpret_cast<char*>(buffer)[n] = 0;
    return static_cast<LRESULT>(n);
}

}  // namespace

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindLive(window);
    EditState* state = StateOf(window);
    if (!w || (!state && message != WM_NCCREATE)) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
        case WM_NCCREATE: {
            auto made = std::make_unique<EditState>();
            made->text.SetPassword((w->style & ES_PASSWORD) != 0);
            made->text.SetText(w->text);
            // SetText may have dropped bytes or cut the text, so the window takes back the result
            // and the two copies agree from the start.
            w->text = made->text.Text();
            w->control = std::move(made);
            SetView(window, *StateOf(window));
            return TRUE;
        }
        case WM_SIZE:
            SetView(window, *state);
            InvalidateRect(window, nullptr, FALSE);
            PlaceCaret(window, *state);
            return 0;
        case WM_PAINT: Paint(window); return 0;
        case WM_SETFOCUS: Focus(window, true); return 0;
        case WM_KILLFOCUS: Focus(window, false); return 0;
        case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
        // Asks the dialog manager to leave characters and arrow keys to the field, and to select
        // its text when the focus is tabbed into it.
        case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_CHAR: Apply(window, [wParam](EditText& t) { return t.Type(static_cast<uint8_t>(wParam)); }); return 0;
        case WM_KEYDOWN:
            if (Key(window, wParam)) return 0;
            break;
        case WM_LBUTTONDOWN:
            if (GetFocus() != window) SetFocus(window);
            // SetFocus runs Focus and the parent's EN_SETFOCUS handler, which may destroy the
            // field, so the state is looked up afresh before use.
            if (!(state = StateOf(window))) return 0;
            state->dragging = true;
            SetCapture(window);
            Apply(window, [&, position = PositionAt(window, *state, lParam)](EditText& t) {
                t.MoveTo(position, (wParam & MK_SHIFT) != 0);
            });
            return 0;
        case WM_MOUSEMOVE:
            // Another window may take the capture while `dragging` still stands, so both are
            // tested.
            if (state->dragging && GetCapture() == window)
                Apply(window,
                      [position = PositionAt(window, *state, lParam)](EditText& t) { t.MoveTo(position, true); });
            return 0;
        case WM_LBUTTONUP:
            if (state->dragging && GetCapture() == window) ReleaseCapture();
            state->dragging = false;
            return 0;
        // Reported as a change even when the new text equals the old, so the parent still gets
        // EN_UPDATE and EN_CHANGE. A null pointer empties the field.
        case WM_SETTEXT: {
            const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            Apply(window, [&text](EditText& t) {
                t.SetText(text);
                return EditText::Change{true, false};
            });
            return TRUE;
        }
        case WM_GETTEXT: return GetText(*state, wParam, lParam);
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(state->text.Text().size());
        // Both offsets fit in 16 bits, because the text holds at most 32767 bytes.
        case EM_GETSEL: return MAKELONG(state->text.SelectionStart(), state->text.SelectionEnd());
        case EM_SETSEL: {
            // A start of 0xFFFF drops the selection where the caret stands, and an end of 0xFFFF
            // means the end of the text: an lParam of 0xFFFF0000 selects everything.
            const WORD start = LOWORD(lParam), end = HIWORD(lParam);
            Apply(window, [start, end](EditText& t) {
                if (start == 0xFFFF)
                    t.Select(t.Caret(), t.Caret());
                else
                    t.Select(start, end == 0xFFFF ? t.Text().size() : end);
            });
            return 0;
        }
        case EM_REPLACESEL: {
            const std::string text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            Apply(window, [&text](EditText& t) { return t.Replace(text); });
            return 0;
        }
        case EM_LIMITTEXT: state->text.SetLimit(wParam); return 0;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace w16::user
