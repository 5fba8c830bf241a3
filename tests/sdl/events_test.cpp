/*
 * Feeds hand-made SDL events to the translator and checks the input events it puts out. One SDL
 * event may give none, one or several: a key press can add a character, and a click can be
 * preceded by a move. The translator remembers modifiers, cursor, held buttons and focus from one
 * event to the next, so the order of the calls within a test is part of what it checks. Positions
 * go from window to screen pixels, and times are counted from the start time given to Configure.
 */
#include "w16/display/sdl/events.h"
#include "w16/display/sdl/keymap.h"

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <cstring>
#include <deque>
#include <string>

namespace w16::display::sdl {
namespace {

using Kind = InputEvent::Kind;

// The timestamp is fixed at 1100. With the start time of 1000 that the fixture configures, these
// keys come out at time 100.
SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.key.type = type;
    e.key.timestamp = 1100;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    // strncpy fills the rest of the range with zeros, which ends the short texts used here.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Press(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.button.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class Translation : public testing::Test {
protected:
    // A 640 x 480 screen at zoom 1, with times counted from 1000. Tests that need another zoom
    // call Configure again.
    void SetUp() override { t.Configure(640, 480, 1, 1000); }
    // The output queue is new for each call but the translator is not: what one event leaves
    // behind affects the next.
    std::deque<InputEvent> Run(const SDL_Event& e) {
        std::deque<InputEvent> out;
        t.Translate(e, out);
        return out;
    }
    // Keeps only the typed bytes, so key presses and releases in the same output do not disturb
    // the comparison.
    std::string Chars(const std::deque<InputEvent>& events) {
        std::string s;
        for (const InputEvent& e : events) {
            if (e.kind == Kind::Char) s += static_cast<char>(e.ch);
        }
        return s;
    }
    EventTranslator t;
};

TEST_F(Translation, KeysBecomeVirtualKeysWithModifiersAndTimes) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 mod;
        uint16_t vk;
        uint8_t modifiers;
    };
    // The symbol decides the virtual key where it has one. Where it has none, as with the
    // ampersand, the key's place does: scancode 1 gives '1'. Left and right modifiers come out
    // alike, and a key without a counterpart is still reported, as kUnmappedKey.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 'A', 0},
        {SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 'A', 0},  // a French keyboard: the key that types "a"
        {SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, '1', 0},
        {SDLK_F4, SDL_SCANCODE_F4, KMOD_LALT, VK_F4, kAlt},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_LCTRL, VK_ESCAPE, kCtrl},
        {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LALT | KMOD_RSHIFT, VK_TAB, kAlt | kShift},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, VK_RETURN, 0},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, VK_RETURN, 0},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, VK_SHIFT, kShift},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, VK_CONTROL, kCtrl},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, VK_MENU, kAlt},
        {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, VK_F12, 0},
        {SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, VK_NUMPAD0 + 7, 0},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, VK_NEXT, 0},
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, kUnmappedKey, 0},
    };
    for (const Case& c : cases) {
        const auto down = Run(Key(SDL_KEYDOWN, c.sym, c.scancode, c.mod));
        // A press may bring a character as well, as Return does, so only a minimum is asked for. A
        // release gives exactly one event.
        ASSERT_GE(down.size(), 1u);
        EXPECT_EQ(down[0].kind, Kind::KeyDown);
        EXPECT_EQ(down[0].vk, c.vk) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(down[0].modifiers, c.modifiers) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(down[0].time, 100u);
        const auto up = Run(Key(SDL_KEYUP, c.sym, c.scancode, c.mod));
        ASSERT_EQ(up.size(), 1u);
        EXPECT_EQ(up[0].kind, Kind::KeyUp);
        EXPECT_EQ(up[0].vk, c.vk);
    }
}

TEST_F(Translation, TypedTextArrivesInCodePage932ByteByByte) {
    EXPECT_EQ(Chars(Run(Text("a"))), "a");
    // カ is 0x83 0x4A, 漢 is 0x8A 0xBF; a character with no code page 932 form becomes "?".
    EXPECT_EQ(Chars(Run(Text("\xE3\x82\xAB\xE6\xBC\xA2"))), "\x83\x4A\x8A\xBF");
    // Four bytes of UTF-8 make one character, so there is one question mark and not four.
    EXPECT_EQ(Chars(Run(Text("\xF0\x9F\x98\x80"))), "?");
    // With text input on, keys type only what committed text never carries: the control characters.
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A))), "");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN))), "\r");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE))), "\b");
    // Escape has a control character too, but with Alt held it types none.
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_LALT))), "");
}

// Text carries the modifiers of the keys before it in the stream, whatever SDL's state is when it is translated:
// Alt+T typed fast and pumped at once with Alt's release is still a shortcut, not a "t" in the field.
TEST_F(Translation, TextAndClicksCarryTheModifiersOfTheKeysBeforeThem) {
    // Takes the first character or button press and passes over anything before it, because a
    // click away from the cursor starts with a move.
    const auto alt = [](const std::deque<InputEvent>& events) {
        for (const InputEvent& e : events)
            if (e.kind == Kind::Char || e.kind == Kind::ButtonDown) return (e.modifiers & kAlt) != 0;
        return false;
    };
    // The output is dropped; the call is made for the Alt state it leaves in the translator, since
    // an SDL text event has no modifier field.
    Run(Key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT));
    EXPECT_TRUE(alt(Run(Text("t"))));
    EXPECT_TRUE(alt(Run(Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5))));
    Run(Key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE));
    EXPECT_FALSE(alt(Run(Text("t"))));
    EXPECT_FALSE(alt(Run(Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 6, 6))));
}

TEST_F(Translation, WithTextInputOffTheKeysTypeTheirCharacters) {
    t.SetTextInput(false);
    // Committed text is ignored in this mode. Otherwise a character could arrive twice, once from
    // the text and once from its key.
    EXPECT_EQ(Chars(Run(Text("x"))), "");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A))), "a");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT))), "A");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1))), "1");
    // Shifted digits and signs follow the US layout: 1 gives "!" and the slash below gives "?".
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_1, SDL_SCANCODE_1, KMOD_RSHIFT))), "!");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_SLASH, SDL_SCANCODE_SLASH, KMOD_LSHIFT))), "?");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE))), " ");
    // Ctrl keeps a letter from typing anything here, and a release never types.
    EXPECT_EQ(Chars(Run(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL))), "");
    EXPECT_EQ(Chars(Run(Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A))), "");
}

TEST_F(Translation, TheMouseMovesInScreenPixelsAndOnlyWhenItMoves) {
    t.Configure(640, 480, 2, 1000);
    // The cursor is set in screen pixels while motion comes in window pixels. At zoom 2, 21 / 2 is
    // 10, the place the cursor already has.
    t.SetCursor(10, 10);
    EXPECT_TRUE(Run(Motion(21, 21)).empty()) << "the same zoomed pixel";
    auto moved = Run(Motion(101, 60));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].kind, Kind::MouseMove);
    // 101 / 2 rounds down to 50.
    EXPECT_EQ(moved[0].x, 50);
    EXPECT_EQ(moved[0].y, 30);
    // Past the window's edge while a button is held: the cursor stays on the screen.
    moved = Run(Motion(-7, 5000));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].x, 0);
    // 5000 / 2 is 2500, held to the last row of 480.
    EXPECT_EQ(moved[0].y, 479);
}

TEST_F(Translation, AWarpIsOneMoveWhetherOrNotTheWindowSystemReportsItToo) {
    t.Configure(640, 480, 3, 1000);
    std::deque<InputEvent> out;
    // The position is in screen pixels already: 700 becomes 639 and -5 becomes 0. The time 1500
    // counts from 1000, hence 500.
    t.Warp(700, -5, 1500, out);  // clamped to the screen
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::MouseMove);
    EXPECT_EQ(out[0].x, 639);
    EXPECT_EQ(out[0].y, 0);
    EXPECT_EQ(out[0].time, 500u);
    // The middle one of the three window pixels that show screen pixel 639. Dividing 1918 by 3
    // gives 639 again, so the window system's own report of the warp lands on the same pixel and
    // is dropped.
    EXPECT_EQ(t.WindowX(639), 639 * 3 + 1);
    EXPECT_TRUE(Run(Motion(t.WindowX(639), t.WindowY(0))).empty());
    EXPECT_EQ(Run(Motion(0, 0)).size(), 1u);
}

TEST_F(Translation, ReportsFromBeforeAWarpMoveNothing) {
    t.SetCursor(5, 5);
    std::deque<InputEvent> out;
    t.Warp(100, 100, 1000, out);
    // While absorbing, a reported position is taken as older than the warp. Motion then gives
    // nothing, but a button still counts and is placed at the warped cursor with no move before
    // it.
    t.SetAbsorbMotion(true);
    EXPECT_TRUE(Run(Motion(7, 7)).empty());
    const auto up = Run(Press(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].kind, Kind::ButtonUp);
    EXPECT_EQ(up[0].x, 100) << "where the program put the cursor";
    t.SetAbsorbMotion(false);
    // The very motion that was swallowed above moves the cursor once absorbing ends.
    EXPECT_EQ(Run(Motion(7, 7)).size(), 1u);
}

TEST_F(Translation, AnUnknownCursorIsLearntFromTheFirstPositionReported) {
    // As on Wayland, where the pointer's first position comes when it enters the window.
    for (const SDL_Event& first : {Motion(5, 5), Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)}) {
        t.SetCursor(5, 5);
        // Forgetting comes after the cursor was set to the position about to be reported. A plain
        // comparison of positions would find no change and give no move.
        t.ForgetCursor();
        EXPECT_FALSE(t.CursorKnown());
        const auto learnt = Run(first);
        // Only the front event is looked at, because a press brings its click after the move.
        ASSERT_FALSE(learnt.empty());
        EXPECT_EQ(learnt[0].kind, Kind::MouseMove) << "even at the position the cursor was taken to have";
        EXPECT_EQ(learnt[0].x, 5);
        EXPECT_TRUE(t.CursorKnown());
        EXPECT_TRUE(Run(Motion(5, 5)).empty()) << "known now: no move";
    }
}

TEST_F(Translation, AClickWhereTheCursorIsNotMovesItFirst) {
    t.SetCursor(5, 5);
    auto click = Run(Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    // The move comes first, so the program knows the new position before it sees the button.
    ASSERT_EQ(click.size(), 2u);
    EXPECT_EQ(click[0].kind, Kind::MouseMove);
    EXPECT_EQ(click[1].kind, Kind::ButtonDown);
    EXPECT_EQ(click[1].button, Button::Right);
    EXPECT_EQ(click[1].x, 30);
    EXPECT_EQ(click[1].y, 40);
    click = Run(Press(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 30, 40));
    // The cursor is already there, so the release stands alone.
    ASSERT_EQ(click.size(), 1u);
    EXPECT_EQ(click[0].kind, Kind::ButtonUp);
    EXPECT_EQ(Run(Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 30, 40))[0].button, Button::Middle);
    // The extra buttons have no counterpart and give nothing, even where the cursor already is.
    EXPECT_TRUE(Run(Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 30, 40)).empty());
}

TEST_F(Translation, AWheelTurnIsAMiddleClickWhereTheCursorIs) {
    t.SetCursor(70, 80);
    SDL_Event wheel{};
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.timestamp = 1500;
    // Up, down and sideways all count, and the distance does not: a turn of 2 is still one click.
    for (auto [x, y] : {std::pair{0, 1}, {0, -1}, {2, 0}}) {
        wheel.wheel.x = x;
        wheel.wheel.y = y;
        auto click = Run(wheel);
        ASSERT_EQ(click.size(), 2u) << x << "," << y;
        EXPECT_EQ(click[0].kind, Kind::ButtonDown);
        EXPECT_EQ(click[1].kind, Kind::ButtonUp);
        for (const InputEvent& e : click) {
            EXPECT_EQ(e.button, Button::Middle);
            EXPECT_EQ(e.x, 70);
            EXPECT_EQ(e.y, 80);
            EXPECT_EQ(e.time, 500u);
        }
    }
    wheel.wheel.x = wheel.wheel.y = 0;
    EXPECT_TRUE(Run(wheel).empty()) << "no turn";
    // While the middle button is held, a turn would release a button that is still down.
    wheel.wheel.y = 1;
    // Run for its effect alone: the translator now knows that the button is down, and the release
    // below clears that.
    Run(Press(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 70, 80));
    EXPECT_TRUE(Run(wheel).empty());
    Run(Press(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 70, 80));
    EXPECT_EQ(Run(wheel).size(), 2u);
}

TEST_F(Translation, FocusAndClosing) {
    // The translator starts out active, so only a real change of focus is passed on; a repeated
    // loss below gives nothing either.
    EXPECT_TRUE(Run(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)).empty()) << "already active";
    auto e = Run(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, Kind::Deactivate);
    EXPECT_TRUE(Run(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)).empty());
    e = Run(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].kind, Kind::Activate);
    // Closing the window and SDL's own quit event both end up as Quit.
    EXPECT_EQ(Run(WindowEvent(SDL_WINDOWEVENT_CLOSE))[0].kind, Kind::Quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Run(quit)[0].kind, Kind::Quit);
    EXPECT_TRUE(Run(WindowEvent(SDL_WINDOWEVENT_EXPOSED)).empty());
}

}  // namespace
}  // namespace w16::display::sdl
