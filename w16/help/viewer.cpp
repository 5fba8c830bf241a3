#include "w16/help/viewer.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "w16/gdi/font.h"
#include "w16/help/scroll.h"
#include "w16/help/topic_lines.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/press.h"
#include "w16/user/controls/shortcut.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/look.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/nonclient.h"

namespace w16::help {

namespace {

using user::metrics::kBorder;
using user::metrics::kScrollBar;

constexpr char kClassName[] = "w16Help";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The window's client area, as large as it may be: 23 full-width characters a line and 18 lines of text.
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 331;
// It stands this far from the screen's top and right edges, and keeps at least this much from every edge.
constexpr int kScreenMargin = 8;

// The strip across the top that holds the Close button, and the line beneath it. The button is as high as a
// dialog's and as wide as its text needs with room on either side.
constexpr int kStripHeight = 34;
constexpr int kButtonLeft = 6;
constexpr int kButtonTop = 3;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = user::metrics::kPushButtonHeight;
constexpr int kTextTop = kStripHeight + kBorder;
// The text stands this far inside its area.
constexpr int kTextMarginX = 8;
constexpr int kTextMarginY = 4;

// A line is one cell of the system font high; the middle button (a turn of the wheel) scrolls three.
constexpr int kLineHeight = font::kCellHeight;
constexpr int kWheelLines = 3;

// A held arrow or track repeats after a pause long enough for a quick click to end first, then quickly.
constexpr UINT kRepeatTimer = 1;
constexpr UINT kFirstRepeatDelay = 200;
constexpr UINT kRepeatInterval = 50;

int TextWidth(std::string_view text) {
    return font::TextWidth(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

RECT RectOf(int left, int top, int right, int bottom) {
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// What the left button holds down.
enum class Held { Nothing, Close, UpArrow, DownArrow, PageUp, PageDown, Thumb };

struct Viewer {
    HWND window = 0;
    Topic topic;
    std::vector<TopicLine> lines;
    Scroll scroll;
    int width = 0, height = 0;  // the client area
    user::Press close;
    Held held = Held::Nothing;
    bool heldOnPart = false;  // the cursor is still on the held arrow or track part
    int thumbGrip = 0;        // rows from the thumb's top to where the drag took it

    std::string closeText = cp932::FromUtf8(
        "閉じる(\x1e"
        "C\x1f"
        "ｸ)");

    RECT Button() const {
        return RectOf(kButtonLeft, kButtonTop, kButtonLeft + kButtonWidth, kButtonTop + kButtonHeight);
    }
    // The scroll bar runs from the strip's line to the window's border, whose lines it shares; the parts of
    // it outside the client area are the border's own.
    RECT Bar() const { return RectOf(width - kScrollBar + kBorder, kStripHeight, width + kBorder, height + kBorder); }
    ScrollBar BarGeometry() const { return ScrollBar{Bar().bottom - Bar().top}; }
    int TextRight() const { return scroll.Needed() ? Bar().left : width; }
    int PageLines() const { return std::max(1, (height - kTextTop - 2 * kTextMarginY) / kLineHeight); }

    // Wraps the topic at the width the text has: the whole width, or less the scroll bar when it needs one.
    void LayOut() {
        const auto widthOf = [](std::string_view c) { return TextWidth(c); };
        for (const bool withBar : {false, true}) {
            const int right = withBar ? width - kScrollBar + kBorder : width;
            lines = LayOutTopic(topic, std::max(right - 2 * kTextMarginX, font::kFullWidth), widthOf);
            scroll.SetSize(static_cast<int>(lines.size()), PageLines());
            if (!scroll.Needed()) break;
        }
    }
};

std::unique_ptr<Viewer> viewer;

Viewer* Of(HWND window) { return viewer && viewer->window == window ? viewer.get() : nullptr; }

void Repaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

void ScrollTo(Viewer& v, int first) {
    if (v.scroll.To(first)) Repaint(v.window);
}

void Paint(HWND window) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(window, &ps);
    Viewer* v = Of(window);
    if (dc && v) {
        // The strip and its Close button, the default button, which Enter presses.
        const HBRUSH windowColour = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        const RECT strip = RectOf(0, 0, v->width, kStripHeight);
        FillRect(dc, &strip, windowColour);
        const RECT line = RectOf(0, kStripHeight, v->width, kTextTop);
        FillRect(dc, &line, static_cast<HBRUSH>(COLOR_WINDOWFRAME + 1));
        user::look::PushButton(dc, v->Button(), v->closeText, true, user::look::ButtonLook{v->close.Pressed()});

        const RECT text = RectOf(0, kTextTop, v->TextRight(), v->height);
        FillRect(dc, &text, windowColour);
        const int shown = std::min(v->PageLines(), v->scroll.Lines() - v->scroll.First());
        for (int i = 0; i < shown; ++i) {
            const TopicLine& l = v->lines[static_cast<size_t>(v->scroll.First() + i)];
            user::look::ControlText(dc, kTextMarginX, kTextTop + kTextMarginY + i * kLineHeight, l.text,
                                    std::string::npos, false, l.title ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
        }
        if (v->scroll.Needed()) {
            const auto pressed = !v->heldOnPart               ? user::look::ScrollArrow::None
                                 : v->held == Held::UpArrow   ? user::look::ScrollArrow::Up
                                 : v->held == Held::DownArrow ? user::look::ScrollArrow::Down
                                                              : user::look::ScrollArrow::None;
            user::look::VerticalScrollBar(dc, v->Bar(), v->BarGeometry().ThumbTop(v->scroll), pressed);
        }
    }
    EndPaint(window, &ps);
}

// One step of a held arrow or track part, while the cursor is on it.
void Step(Viewer& v) {
    if (!v.heldOnPart) return;
    switch (v.held) {
        case Held::UpArrow: ScrollTo(v, v.scroll.First() - 1); break;
        case Held::DownArrow: ScrollTo(v, v.scroll.First() + 1); break;
        case Held::PageUp: ScrollTo(v, v.scroll.First() - v.scroll.Page()); break;
        case Held::PageDown: ScrollTo(v, v.scroll.First() + v.scroll.Page()); break;
        default: break;
    }
}

Held HeldPart(BarPart part) {
    switch (part) {
        case BarPart::UpArrow: return Held::UpArrow;
        case BarPart::DownArrow: return Held::DownArrow;
        case BarPart::PageUp: return Held::PageUp;
        case BarPart::PageDown: return Held::PageDown;
        case BarPart::Thumb: return Held::Thumb;
        case BarPart::None: break;
    }
    return Held::Nothing;
}

// Whether the cursor at (x, y) is on the part that the press began on: a track part is the track beyond the
// thumb on that side, as the thumb stands now.
bool OnHeldPart(const Viewer& v, int x, int y) {
    const RECT bar = v.Bar();
    if (x < bar.left || x >= bar.right) return false;
    return HeldPart(v.BarGeometry().PartAt(y - bar.top, v.scroll)) == v.held;
}

void Release(Viewer& v) {
    if (v.held == Held::Nothing) return;
    KillTimer(v.window, kRepeatTimer);
    if (GetCapture() == v.window) ReleaseCapture();
    v.held = Held::Nothing;
    v.heldOnPart = false;
    Repaint(v.window);
}

void Close(HWND window) { PostMessage(window, WM_CLOSE, 0, 0); }

void MouseDown(Viewer& v, int x, int y) {
    if (Inside(v.Button(), x, y)) {
        v.held = Held::Close;
        SetCapture(v.window);
        if (v.close.MouseDown().changed) Repaint(v.window);
        return;
    }
    if (!v.scroll.Needed()) return;
    const RECT bar = v.Bar();
    if (x < bar.left || x >= bar.right) return;
    const ScrollBar geometry = v.BarGeometry();
    v.held = HeldPart(geometry.PartAt(y - bar.top, v.scroll));
    if (v.held == Held::Nothing) return;
    SetCapture(v.window);
    if (v.held == Held::Thumb) {
        v.thumbGrip = y - bar.top - geometry.ThumbTop(v.scroll);
        return;
    }
    v.heldOnPart = true;
    Repaint(v.window);
    Step(v);
    SetTimer(v.window, kRepeatTimer, kFirstRepeatDelay, nullptr);
}

void MouseMove(Viewer& v, int x, int y) {
    switch (v.held) {
        case Held::Nothing: return;
        case Held::Close:
            if (v.close.MouseMove(Inside(v.Button(), x, y)).changed) Repaint(v.window);
            return;
        case Held::Thumb: ScrollTo(v, v.BarGeometry().FirstForThumb(y - v.Bar().top - v.thumbGrip, v.scroll)); return;
        default:
            if (const bool on = OnHeldPart(v, x, y); on != v.heldOnPart) {
                v.heldOnPart = on;
                Repaint(v.window);
            }
            return;
    }
}

void MouseUp(Viewer& v, int x, int y) {
    if (v.held == Held::Close) {
        const user::Press::Step step = v.close.MouseUp(Inside(v.Button(), x, y));
        v.held = Held::Nothing;
        if (GetCapture() == v.window) ReleaseCapture();
        if (step.changed) Repaint(v.window);
        if (step.click) Close(v.window);
        return;
    }
    Release(v);
}

// A press ends without its click: the focus went, the window was disabled.
void CancelPress(Viewer& v) {
    if (v.held == Held::Close) {
        v.held = Held::Nothing;
        if (GetCapture() == v.window) ReleaseCapture();
        if (v.close.Cancel().changed) Repaint(v.window);
        return;
    }
    Release(v);
}

void Key(Viewer& v, WPARAM key) {
    const Scroll& s = v.scroll;
    switch (key) {
        case VK_UP: ScrollTo(v, s.First() - 1); break;
        case VK_DOWN: ScrollTo(v, s.First() + 1); break;
        case VK_PRIOR: ScrollTo(v, s.First() - s.Page()); break;
        case VK_NEXT:
        case VK_SPACE: ScrollTo(v, s.First() + s.Page()); break;
        case VK_HOME: ScrollTo(v, 0); break;
        case VK_END: ScrollTo(v, s.Last()); break;
        case VK_RETURN:
        case VK_ESCAPE: Close(v.window); break;
        default: break;
    }
}

// The shortcut's character typed, or its key (a letter's virtual key is the letter in upper case).
bool IsShortcut(const Viewer& v, WPARAM characterOrKey) {
    return characterOrKey < 0x80 &&
           std::toupper(static_cast<unsigned char>(characterOrKey)) == user::ShortcutKey(v.closeText);
}

LRESULT ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Viewer* v = Of(window);
    if (!v) return DefWindowProc(window, message, wParam, lParam);
    const int x = static_cast<int16_t>(LOWORD(lParam)), y = static_cast<int16_t>(HIWORD(lParam));
    switch (message) {
        case WM_PAINT: Paint(window); return 0;
        case WM_KEYDOWN: Key(*v, wParam); break;
        case WM_CHAR:
            if (IsShortcut(*v, wParam)) Close(window);
            return 0;
        case WM_SYSKEYDOWN:
            // Alt with the shortcut's letter, which types no character.
            if (IsShortcut(*v, wParam)) {
                Close(window);
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: MouseDown(*v, x, y); return 0;
        case WM_MOUSEMOVE: MouseMove(*v, x, y); return 0;
        case WM_LBUTTONUP: MouseUp(*v, x, y); return 0;
        case WM_MBUTTONDOWN: ScrollTo(*v, v->scroll.First() + kWheelLines); return 0;
        case WM_TIMER:
            if (wParam != kRepeatTimer) break;
            Step(*v);
            SetTimer(window, kRepeatTimer, kRepeatInterval, nullptr);
            return 0;
        case WM_KILLFOCUS:
        case WM_ENABLE: CancelPress(*v); break;
        case WM_DESTROY: KillTimer(window, kRepeatTimer); break;
        case WM_NCDESTROY: viewer.reset(); break;
        default: break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

bool RegisterViewerClass() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ViewerProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClass(&wc) || user::FindClass(kClassName);
}

// Made hidden, placed at the screen's top right at its full size or what the screen leaves of it.
HWND MakeWindow() {
    if (!RegisterViewerClass()) return 0;
    const user::Insets in = user::NonClientInsets(kStyle, 0);
    const user::Rect screen = user::ScreenBounds();
    const int width = std::min(kClientWidth + in.left + in.right, screen.right - 2 * kScreenMargin);
    const int height = std::min(kClientHeight + in.top + in.bottom, screen.bottom - 2 * kScreenMargin);
    if (width <= in.left + in.right || height <= in.top + in.bottom) return 0;
    return CreateWindow(kClassName, "", kStyle, static_cast<int16_t>(screen.right - kScreenMargin - width),
                        kScreenMargin, static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0, 0, nullptr);
}

}  // namespace

bool ShowTopic(const Topic& topic) {
    if (!viewer) {
        auto made = std::make_unique<Viewer>();
        viewer = std::move(made);
        const HWND window = MakeWindow();
        if (!window || !viewer) {
            viewer.reset();
            return false;
        }
        viewer->window = window;
    }
    Viewer& v = *viewer;
    CancelPress(v);
    RECT client{};
    GetClientRect(v.window, &client);
    v.width = client.right;
    v.height = client.bottom;
    v.topic = topic;
    v.scroll = Scroll{};
    v.LayOut();
    SetWindowText(v.window, v.topic.title.c_str());
    Repaint(v.window);
    ShowWindow(v.window, SW_SHOW);
    return IsWindow(v.window);
}

void CloseViewer() {
    if (viewer) DestroyWindow(viewer->window);
}

HWND ViewerWindow() { return viewer ? viewer->window : 0; }

ViewerState CurrentViewer() {
    if (!viewer) return {};
    const Viewer& v = *viewer;
    ViewerState state;
    state.closeButton = v.Button();
    state.text = RectOf(0, kTextTop, v.TextRight(), v.height);
    if (v.scroll.Needed()) {
        state.scrollBar = v.Bar();
        state.thumbTop = v.BarGeometry().ThumbTop(v.scroll);
    }
    state.firstLine = v.scroll.First();
    state.lines = v.scroll.Lines();
    state.pageLines = v.PageLines();
    return state;
}

}  // namespace w16::help
