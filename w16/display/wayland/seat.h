// The compositor's seat: its keyboard (the keymap through xkbcommon) and its pointer, as SDL's events, so that
// the SDL display's translation (sdl/events.h) makes the window system's input events of them the same way on
// every window system: the same virtual keys, modifiers, typed characters, wheel and focus. Keys repeat as the
// compositor says. The pointer's position is in screen coordinates: each of the display's surfaces lies at
// the place that `place` answers for it (false for a surface that is not the display's).
#pragma once

#include <SDL.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "w16/display/wayland/globals.h"

struct wl_cursor_theme;

namespace w16::display::wayland {

class Seat {
public:
    using Place = std::function<bool(wl_surface*, int& x, int& y)>;
    Seat(Place place, std::function<uint32_t()> now) : place_(std::move(place)), now_(std::move(now)) {}
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    void Bind(wl_registry* registry, uint32_t name, uint32_t version, const Globals& globals);
    bool Bound() const { return seat_ != nullptr; }
    uint32_t Name() const { return name_; }
    wl_seat* Get() const { return seat_; }

    // Printable keys type what the keymap says they type (on), or nothing (off: the SDL display's
    // translation then types what a US keyboard would).
    void SetTextInput(bool on) { textInput_ = on; }
    // The cursor's picture over the display's surfaces: the theme's arrow, or none.
    void ShowCursor(bool visible);

    // One of the display's surfaces is about to go (its output went). Where the keyboard was on it, the
    // compositor gives the focus on: no loss is reported until it gives it to another program. Where the
    // pointer was on it, the place where the compositor next shows the pointer on a surface of the display's
    // is no move of the user's, and comes as a quiet position.
    void Forget(wl_surface* surface);
    // The screen was laid out anew: the pointer's next entry is a quiet position too.
    void Relaid() { quietEnter_ = true; }
    // The pointer's new place after a change of the layout (screen coordinates): true once, when it came.
    bool TakeQuietPosition(int& x, int& y);

    // What has come since the last call, in order.
    void Take(std::vector<SDL_Event>& out);
    // The time (of `now`) at which a held key repeats next, or UINT32_MAX; and its repeat, when that is due.
    uint32_t RepeatDue() const { return repeatKey_ ? nextRepeat_ : UINT32_MAX; }
    void Repeat(uint32_t now);

private:
    static void Capabilities(void* data, wl_seat*, uint32_t capabilities);
    static void SeatName(void*, wl_seat*, const char*) {}
    static void Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
    static void KeyboardEnter(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array* keys);
    static void KeyboardLeave(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface);
    static void Key(void* data, wl_keyboard*, uint32_t serial, uint32_t time, uint32_t key, uint32_t state);
    static void Modifiers(void* data, wl_keyboard*, uint32_t serial, uint32_t depressed, uint32_t latched,
                          uint32_t locked, uint32_t group);
    static void RepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay);
    static void PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    static void PointerLeave(void* data, wl_pointer*, uint32_t serial, wl_surface* surface);
    static void Motion(void* data, wl_pointer*, uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void Button(void* data, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
    static void Axis(void* data, wl_pointer*, uint32_t time, uint32_t axis, wl_fixed_t value);

    void Press(uint32_t key, bool down);
    void MoveTo(wl_fixed_t x, wl_fixed_t y);
    void SetCursor();
    SDL_Event Event(uint32_t type) const;
    uint16_t ModState() const;

    Place place_;
    std::function<uint32_t()> now_;
    uint32_t name_ = 0;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    bool textInput_ = true;
    // The keyboard's focus on one of the display's surfaces, and the focus last reported.
    wl_surface* keyboardFocus_ = nullptr;
    bool focused_ = true;
    bool keyboardCame_ = false;
    bool focusMoving_ = false;  // the focused surface went: the compositor's next enter says where it went
    // Key repeat: the compositor's rate (keys a second; 0 for none) and delay, the key held, when it repeats.
    int rate_ = 25;
    int delay_ = 600;
    uint32_t repeatKey_ = 0;
    uint32_t nextRepeat_ = 0;
    // The pointer: the surface it is over (the display's, or null), that surface's place, its last serial.
    wl_surface* pointerFocus_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    int x_ = 0;
    int y_ = 0;
    uint32_t enterSerial_ = 0;
    bool quietEnter_ = false;
    bool quietPending_ = false;
    int quietX_ = 0;
    int quietY_ = 0;
    bool cursorVisible_ = true;
    wl_cursor_theme* theme_ = nullptr;
    wl_surface* cursorSurface_ = nullptr;
    std::vector<SDL_Event> events_;
};

}  // namespace w16::display::wayland
