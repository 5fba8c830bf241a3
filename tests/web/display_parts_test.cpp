// The web page's display, the parts that are plain C++: the page's key codes and buttons as the platform's
// keys and buttons, and the screen's changed rectangles as the fills and images the canvas is sent.
#include <gtest/gtest.h>
#include <w16/w16.h>

#include <deque>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/extra_keys.h"
#include "w16/display/key_positions.h"
#include "w16/display/web/page_pixels.h"
#include "w16/display/web/page_report.h"

namespace w16::display::web {
namespace {

using Kind = InputEvent::Kind;

// Feeds page reports through one InputTranslator and checks the events that come out, then checks
// how a changed screen rectangle reaches a canvas. Reports are built by hand or from the page's
// integer fields, and Run returns just the events of the one report it is given. The translator
// lives as long as the test, so settings such as text input carry over from one Run to the next.
// The canvas test needs no translator: it compares the recorded pixels with the source screen.
class Reports : public testing::Test {
protected:
    // The third argument is the zoom that the button test relies on when it expects page
    // coordinates to be halved.
    void SetUp() override { translator.Configure(640, 480, 2, 0, 0); }
    std::deque<InputEvent> Run(const PageReport& r, uint32_t time = 0) {
        std::deque<InputEvent> out;
        Translate(r, time, translator, out);
        return out;
    }
    static PageReport Key(PageReport::Kind kind, const char* code, char32_t letter = 0, uint8_t modifiers = 0) {
        PageReport r;
        r.kind = kind;
        r.text = code;
        r.letter = letter;
        r.modifiers = modifiers;
        return r;
    }
    InputTranslator translator;
};

TEST_F(Reports, KeyCodesBecomeTheVirtualKeysOfTheirPlaces) {
    struct Case {
        const char* code;
        char32_t letter;  // the character the key value names, when one
        uint16_t vk;
    };
    // The letter overrides the place only when it is a Latin letter: KeyQ with 'a' gives 'A',
    // while Digit1 with '&' still gives '1'.
    const Case cases[] = {
        {"KeyA", 'a', 'A'},
        {"KeyQ", 'a', 'A'},  // a French keyboard: the key that types "a"
        {"KeyZ", 0, 'Z'},
        {"KeyA", U'ф', 'A'},  // a Russian layout's letter is no Latin letter: the place counts
        {"Digit1", '&', '1'},
        {"Digit0", '0', '0'},
        {"F1", 0, VK_F1},
        {"F12", 0, VK_F12},
        {"F13", 0, kUnmappedKey},
        {"F0", 0, kUnmappedKey},
        {"Enter", 0, VK_RETURN},
        {"NumpadEnter", 0, VK_RETURN},
        {"Escape", 0, VK_ESCAPE},
        {"Space", ' ', VK_SPACE},
        {"Numpad0", '0', VK_NUMPAD0},
        {"Numpad7", '7', VK_NUMPAD0 + 7},
        {"ArrowLeft", 0, VK_LEFT},
        {"PageDown", 0, VK_NEXT},
        {"ShiftRight", 0, VK_SHIFT},
        {"ControlLeft", 0, VK_CONTROL},
        {"AltRight", 0, VK_MENU},
        {"MetaLeft", 0, kKeyLeftWindows},
        {"Semicolon", ';', kKeySemicolon},
        {"IntlRo", 0, kKeyBackslashUnderscore},
        {"IntlYen", 0, kKeyBackslash},
        {"KanaMode", 0, kKeyKana},
        {"Convert", 0, kKeyConvert},
        {"NonConvert", 0, kKeyNonConvert},
        {"MediaPlayPause", 0, kUnmappedKey},  // still a key: it ends a saver
        {"", 0, kUnmappedKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto down = Run(Key(PageReport::kKeyDown, c.code, c.letter, kAlt), 1234);
        // A key press may bring a character event after it, so only the first event is fixed; a
        // release gives exactly one.
        ASSERT_GE(down.size(), 1u);
        EXPECT_EQ(down[0].kind, Kind::KeyDown);
        EXPECT_EQ(down[0].vk, c.vk);
        EXPECT_EQ(down[0].modifiers, kAlt);
        EXPECT_EQ(down[0].time, 1234u);
        const auto up = Run(Key(PageReport::kKeyUp, c.code, c.letter));
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].kind, Kind::KeyUp);
        EXPECT_EQ(up[0].vk, c.vk);
    }
}

TEST_F(Reports, TextFromThePageOrItsInputMethodArrivesInCodePage932) {
    PageReport text;
    text.kind = PageReport::kText;
    text.text = "\xE6\xB8\x85\xE3\x82\x81";  // 清め
    std::string bytes;
    for (const InputEvent& e : Run(text)) {
        EXPECT_EQ(e.kind, Kind::Char);
        // Each event carries one byte, so the two double-byte characters arrive as four events and
        // are joined again here.
        bytes += static_cast<char>(e.ch);
    }
    EXPECT_EQ(bytes, "\x90\xB4\x82\xDF");
    // With the input method off the keys type, and text from the page is not taken.
    translator.SetTextInput(false);
    EXPECT_TRUE(Run(text).empty());
    const auto typed = Run(Key(PageReport::kKeyDown, "KeyP", 'p'));
    // The key itself comes first and the character it types second.
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[1].kind, Kind::Char);
    EXPECT_EQ(typed[1].ch, 'p');
}

TEST_F(Reports, TheDomsButtonsAndTheWheelInScreenPixels) {
    struct Case {
        int dom;
        bool maps;
        Button button;
    };
    // The DOM numbers the middle button 1 and the right one 2; the side buttons, 3 and 4, yield no
    // event at all.
    const Case cases[] = {
        {0, true, Button::Left}, {1, true, Button::Middle}, {2, true, Button::Right}, {3, false, {}}, {4, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dom);
        PageReport press;
        press.kind = PageReport::kButtonDown;
        press.button = c.dom;
        press.x = 101;  // CSS pixels at a zoom of 2
        press.y = 61;
        const auto out = Run(press);
        if (!c.maps) {
            EXPECT_TRUE(out.empty());
            continue;
        }
        ASSERT_FALSE(out.empty());
        // The press is looked for at the end, which leaves room for other events before it.
        EXPECT_EQ(out.back().kind, Kind::ButtonDown);
        EXPECT_EQ(out.back().button, c.button);
        // Odd page coordinates round down: 101 / 2 gives 50 and 61 / 2 gives 30.
        EXPECT_EQ(out.back().x, 50);
        EXPECT_EQ(out.back().y, 30);
        press.kind = PageReport::kButtonUp;
        EXPECT_EQ(Run(press).back().kind, Kind::ButtonUp);
    }
    PageReport wheel;
    wheel.kind = PageReport::kWheel;
    wheel.dy = 1;
    // A wheel turn comes out as a click of the middle button, with the release as the second
    // event.
    const auto click = Run(wheel);
    ASSERT_EQ(click.size(), 2u);
    EXPECT_EQ(click[0].button, Button::Middle);
    EXPECT_EQ(click[1].kind, Kind::ButtonUp);
}

TEST_F(Reports, FieldsAsThePageWritesThem) {
    // The kind stands first, the modifiers second and the letter last; 0x40 is a bit that belongs
    // to no modifier.
    const int32_t fields[PageReport::kFields] = {PageReport::kKeyDown, kShift | kCtrl | 0x40, 3, 4, 2, -1, 1, 'q'};
    const PageReport r = PageReport::FromFields(fields, "KeyQ");
    EXPECT_EQ(r.kind, PageReport::kKeyDown);
    EXPECT_EQ(r.modifiers, kShift | kCtrl) << "bits beyond the three modifiers are dropped";
    EXPECT_EQ(r.letter, U'q');
    // An unknown kind must turn into kNone rather than be cast as it is, so that translating it
    // yields nothing.
    const int32_t unknown[PageReport::kFields] = {42};
    EXPECT_EQ(PageReport::FromFields(unknown, "").kind, PageReport::kNone);
    EXPECT_TRUE(Run(PageReport::FromFields(unknown, "")).empty());
    PageReport focus;
    focus.kind = PageReport::kFocus;
    // A focus report carries its state in x: 0 when the page loses the focus, 1 when it gains it.
    focus.x = 0;
    EXPECT_EQ(Run(focus).at(0).kind, Kind::Deactivate);
    focus.x = 1;
    EXPECT_EQ(Run(focus).at(0).kind, Kind::Activate);
    PageReport close;
    close.kind = PageReport::kClose;
    EXPECT_EQ(Run(close).at(0).kind, Kind::Quit);
}

// What the canvas is sent: each piece once, as a fill where the tiles are one colour and as RGBA bytes
// elsewhere.
class RecordingCanvas : public PageCanvas {
public:
    void Fill(const Rect& r, uint32_t colour) override {
        Paint(r, [&](int, int) { return colour; });
    }
    void Put(const Rect& r, const uint8_t* rgba) override {
        ++images;
        Paint(r, [&](int x, int y) {
            // The image is packed row by row with no padding, four bytes a pixel. In a rectangle
            // 20 wide, the pixel one row down and two to the right starts at byte (20 + 2) * 4 =
            // 88.
            const uint8_t* p = rgba + ((y - r.top) * (r.right - r.left) + (x - r.left)) * 4;
            EXPECT_EQ(p[3], 0xFF) << "opaque";
            // Red comes first in the bytes, and packing it into the high place gives the 0xRRGGBB
            // form that Fill receives and Pixel returns.
            return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        });
    }
    template <typename Colour>
    void Paint(const Rect& r, Colour colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                // A pixel may be written only while it still holds the marker, so overlapping
                // fills or images fail here.
                EXPECT_EQ(sent[y * kWidth + x], kUnsent) << "sent twice: " << x << "," << y;
                sent[y * kWidth + x] = colour(x, y);
            }
    }
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    // Colours leave the top byte zero, so no painted pixel, not even black, can be mistaken for
    // this marker.
    static constexpr uint32_t kUnsent = 0xFF000000;
    std::vector<uint32_t> sent = std::vector<uint32_t>(kWidth * kHeight, kUnsent);
    int images = 0;
};

TEST(PagePixels, EachPieceGoesOnceAsAFillOrAnImageInTheCanvasByteOrder) {
    Canvas screen;
    screen.Reset(RecordingCanvas::kWidth, RecordingCanvas::kHeight);
    screen.Fill(Rect{0, 0, 300, 200}, 0x008080);
    // A picture of its own colours across four tiles.
    screen.Change(Rect{120, 120, 140, 140}, [](const Surface& s) {
        // The callback gets a surface that may cover only part of the picture, so it clips to that
        // surface and offsets by its origin before writing. Without the clipping it would write
        // outside the surface's pixels.
        const Rect r = Intersect(Rect{120, 120, 140, 140}, Rect{s.left, s.top, s.left + s.width, s.top + s.height});
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                s.pixels[(y - s.top) * s.pitch + (x - s.left)] = static_cast<uint32_t>(x << 16 | y << 8 | 0x5A);
        // Reports the part that was really drawn on this surface.
        return r;
    });
    RecordingCanvas page;
    std::vector<uint8_t> scratch;
    const Rect shown{100, 100, 300, 200};
    ShowRect(screen, shown, page, scratch);
    for (int y = 0; y < RecordingCanvas::kHeight; ++y)
        for (int x = 0; x < RecordingCanvas::kWidth; ++x) {
            // The shown rectangle reaches the right and bottom edges of the screen, so testing the
            // left and top is enough.
            const bool inside = x >= shown.left && y >= shown.top;
            const uint32_t expected = inside ? screen.Pixel(x, y) : RecordingCanvas::kUnsent;
            ASSERT_EQ(page.sent[y * RecordingCanvas::kWidth + x], expected) << x << "," << y;
        }
    // The picture crosses a tile border both ways, which makes four tiles of mixed colours; the
    // plain ones must arrive as fills.
    EXPECT_EQ(page.images, 4) << "only the tiles that hold pixels go as images";
    // Guards the source picture itself: x 130 is 0x82, y 125 is 0x7D, and the low byte is the
    // constant 0x5A.
    EXPECT_EQ(screen.Pixel(130, 125), 0x827D5Au);
}

}  // namespace
}  // namespace w16::display::web
