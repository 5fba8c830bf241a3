/*
 * Turns the seat's keyboard and pointer events into SDL events, queued in events_ until Take hands
 * them over. Bind gets the seat, Capabilities gets and drops its devices, and the static handlers
 * find the Seat again through their data pointer. Keys and pointer events are queued only while
 * keyboardFocus_ or pointerFocus_ names a surface that place_ accepted. Nothing here runs a timer
 * for key repeat: the caller asks RepeatDue and calls Repeat. Focus changes become an event only
 * in Take, and the first pointer entry after a layout change goes to TakeQuietPosition instead of
 * the queue.
 */
#include "w16/display/wayland/seat.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "w16/display/wayland/evdev_keys.h"

namespace w16::display::wayland {

namespace {

// Version 5 of the seat has the pointer's frames and the keyboard's repeat information; nothing later is asked.
constexpr uint32_t kSeatVersion = 5;
// The cursor's size when the desktop sets none (XCURSOR_SIZE).
constexpr int kCursorSize = 24;

Seat& Of(void* data) { return *static_cast<Seat*>(data); }

}  // namespace

// The release requests need seat version 5 at most, which Bind makes sure of. The cursor's surface
// goes before the theme that owns the buffer attached to it.
Seat::~Seat() {
    if (cursorSurface_) wl_surface_destroy(cursorSurface_);
    if (theme_) wl_cursor_theme_destroy(theme_);
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
    if (keyboard_) wl_keyboard_release(keyboard_);
    if (pointer_) wl_pointer_release(pointer_);
    if (seat_) wl_seat_release(seat_);
}

void Seat::Bind(wl_registry* registry, uint32_t name, uint32_t version, const Globals& globals) {
    // The first seat: a desktop has one.
    if (seat_ || version < kSeatVersion) return;
    name_ = name;
    // Kept for SetCursor, which makes the cursor's surface and loads its theme later, when the
    // pointer first needs them.
    compositor_ = globals.compositor;
    shm_ = globals.shm;
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, kSeatVersion));
    static const wl_seat_listener kListener = {Capabilities, SeatName};
    wl_seat_add_listener(seat_, &kListener, this);
}

// Comes again whenever a device is added or taken away, so what is announced is compared with what
// is held: a device is got once and released once.
void Seat::Capabilities(void* data, wl_seat* seat, uint32_t capabilities) {
    Seat& self = Of(data);
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (keyboard && !self.keyboard_) {
        self.keyboard_ = wl_seat_get_keyboard(seat);
        static const wl_keyboard_listener kListener = {Keymap, KeyboardEnter, KeyboardLeave,
                                                       Key,    Modifiers,     RepeatInfo};
        wl_keyboard_add_listener(self.keyboard_, &kListener, &self);
    } else if (!keyboard && self.keyboard_) {
        wl_keyboard_release(self.keyboard_);
        self.keyboard_ = nullptr;
        // The focus and the held key go with the device, or Take would go on seeing a focus and
        // RepeatDue would keep naming a time.
        self.keyboardFocus_ = nullptr;
        self.repeatKey_ = 0;
    }
    if (pointer && !self.pointer_) {
        self.pointer_ = wl_seat_get_pointer(seat);
        // Handlers are set by name, and those a newer header adds stay null; version 5 does not
        // send their events. Events that version 5 does send need a handler even if it does
        // nothing, because libwayland aborts on a null one.
        static const wl_pointer_listener kListener = [] {
            wl_pointer_listener l{};
            l.enter = PointerEnter;
            l.leave = PointerLeave;
            l.motion = Motion;
            l.button = Button;
            l.axis = Axis;
            l.frame = [](void*, wl_pointer*) {};
            l.axis_source = [](void*, wl_pointer*, uint32_t) {};
            l.axis_stop = [](void*, wl_pointer*, uint32_t, uint32_t) {};
            l.axis_discrete = [](void*, wl_pointer*, uint32_t, int32_t) {};
            return l;
        }();
        wl_pointer_add_listener(self.pointer_, &kListener, &self);
    } else if (!pointer && self.pointer_) {
        wl_pointer_release(self.pointer_);
        self.pointer_ = nullptr;
        self.pointerFocus_ = nullptr;
    }
}

// Replaces the keymap and its state together, and only once the new text has compiled; after a
// failure the old pair stays in use. The descriptor is this side's to close on each path.
void Seat::Keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    Seat& self = Of(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        close(fd);
        return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The mapping outlives its descriptor.
    close(fd);
    if (text == MAP_FAILED) return;
    if (!self.xkb_) self.xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // The size counts the closing NUL, which the parser is not given. A size of 0 does not get
    // here: mmap refuses it.
    xkb_keymap* keymap = self.xkb_ ? xkb_keymap_new_from_buffer(self.xkb_, static_cast<const char*>(text), size - 1,
                                                                XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)
                                   : nullptr;
    munmap(text, size);
    if (!keymap) return;
    if (self.state_) xkb_state_unref(self.state_);
    if (self.keymap_) xkb_keymap_unref(self.keymap_);
    self.keymap_ = keymap;
    // The new state starts with no modifier held; the Modifiers event fills it.
    self.state_ = xkb_state_new(keymap);
}

void Seat::KeyboardEnter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    Seat& self = Of(data);
    int x = 0, y = 0;
    // The place is not used: the call only asks whether the surface is the display's.
    if (self.place_(surface, x, y)) {
        self.keyboardFocus_ = surface;
        self.focusMoving_ = false;
    } else if (surface) {
        // Another program's surface (a destroyed one of the display's comes as null).
        self.focusMoving_ = false;
    }
}

void Seat::KeyboardLeave(void* data, wl_keyboard*, uint32_t, wl_surface* surface) {
    Seat& self = Of(data);
    // A leave that names some other surface does not clear the present focus. Null stands for a
    // surface already destroyed here. The repeat stops in either case.
    if (surface == self.keyboardFocus_ || !surface) self.keyboardFocus_ = nullptr;
    self.repeatKey_ = 0;
}

void Seat::Forget(wl_surface* surface) {
    if (keyboardFocus_ == surface) {
        keyboardFocus_ = nullptr;
        // Keeps Take from reporting a loss although the focus is now null, until KeyboardEnter
        // names a surface.
        focusMoving_ = true;
        repeatKey_ = 0;
    }
    if (pointerFocus_ == surface) {
        pointerFocus_ = nullptr;
        quietEnter_ = true;
    }
}

bool Seat::TakeQuietPosition(int& x, int& y) {
    if (!quietPending_) return false;
    quietPending_ = false;
    x = quietX_;
    y = quietY_;
    return true;
}

// Effective modifiers join the held, latched and locked ones. They do not tell left from right, so
// either Shift is given as the left one. The test is for more than 0 because xkbcommon answers -1
// for a modifier the keymap lacks.
uint16_t Seat::ModState() const {
    if (!state_) return KMOD_NONE;
    uint16_t mod = KMOD_NONE;
    auto on = [&](const char* name) {
        return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (on(XKB_MOD_NAME_SHIFT)) mod |= KMOD_LSHIFT;
    if (on(XKB_MOD_NAME_CTRL)) mod |= KMOD_LCTRL;
    if (on(XKB_MOD_NAME_ALT)) mod |= KMOD_LALT;
    return mod;
}

SDL_Event Seat::Event(uint32_t type) const {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = now_();
    return e;
}

// Queues the key's event and, for a press that types something, a text event right after it. With
// Ctrl or Alt active no text follows, so shortcuts do not type.
void Seat::Press(uint32_t key, bool down) {
    SDL_Event e = Event(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym = KeysymForEvdev(state_, key);
    e.key.keysym.mod = ModState();
    const xkb_keycode_t code = key + kXkbKeyOffset;
    events_.push_back(e);
    if (!down || !textInput_ || !state_ || (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT))) return;
    SDL_Event text = Event(SDL_TEXTINPUT);
    const int n = xkb_state_key_get_utf8(state_, code, text.text.text, sizeof text.text.text);
    // Control characters come from the keys themselves (the SDL display's translation), as SDL gives them.
    const unsigned char first = static_cast<unsigned char>(text.text.text[0]);
    // The letter a gives the byte 0x61 and is queued as text; Enter gives 0x0D and Delete 0x7F,
    // and both are left out.
    if (n > 0 && first >= 0x20 && first != 0x7F) events_.push_back(text);
}

// The modifiers are not worked out from the keys here; the compositor sends them separately to
// Modifiers.
void Seat::Key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    Seat& self = Of(data);
    if (!self.keyboardFocus_) return;
    const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
    self.Press(key, down);
    // The newest repeating key takes over from the one before. A key that the keymap does not
    // repeat, such as Shift, leaves the running repeat alone, as does the release of another key.
    // With a delay of 600, a press at 1000 first repeats at 1600.
    if (down && self.rate_ > 0 && self.keymap_ && xkb_keymap_key_repeats(self.keymap_, key + kXkbKeyOffset)) {
        self.repeatKey_ = key;
        self.nextRepeat_ = self.now_() + static_cast<uint32_t>(self.delay_);
    } else if (!down && key == self.repeatKey_) {
        self.repeatKey_ = 0;
    }
}

// Makes at most one repeat a call, as a further press without a release between, so its text is
// typed again too.
void Seat::Repeat(uint32_t now) {
    if (!repeatKey_ || now < nextRepeat_) return;
    Press(repeatKey_, true);
    // Counted from now and not from the time that was due, so a late call is not followed by a
    // burst. A rate of 25 gives 1000 / 25 = 40 ms; rates above 1000 would give 0 and are held to 1
    // ms.
    nextRepeat_ = now + static_cast<uint32_t>(std::max(1, 1000 / rate_));
}

void Seat::Modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                     uint32_t group) {
    Seat& self = Of(data);
    // The group is the keyboard layout in force, so it changes what the next keys type.
    if (self.state_) xkb_state_update_mask(self.state_, depressed, latched, locked, 0, 0, group);
}

void Seat::RepeatInfo(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
    Seat& self = Of(data);
    self.rate_ = std::max(rate, 0);
    self.delay_ = std::max(delay, 0);
}

// Adds the surface's origin to the position within it, dropping the fraction: 10.5 on a surface at
// 1920 gives 1930.
void Seat::MoveTo(wl_fixed_t x, wl_fixed_t y) {
    x_ = originX_ + wl_fixed_to_int(x);
    y_ = originY_ + wl_fixed_to_int(y);
    SDL_Event e = Event(SDL_MOUSEMOTION);
    e.motion.x = x_;
    e.motion.y = y_;
    events_.push_back(e);
}

void Seat::PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    Seat& self = Of(data);
    if (!self.place_(surface, self.originX_, self.originY_)) return;
    self.pointerFocus_ = surface;
    // SetCursor needs both the focus and this serial, as the compositor takes a cursor only with
    // the serial of the latest enter.
    self.enterSerial_ = serial;
    self.SetCursor();
    if (self.quietEnter_) {
        self.quietEnter_ = false;
        // No motion is queued, but x_ and y_ still follow, so that a button pressed before the
        // next motion carries the right place.
        self.x_ = self.originX_ + wl_fixed_to_int(x);
        self.y_ = self.originY_ + wl_fixed_to_int(y);
        self.quietX_ = self.x_;
        self.quietY_ = self.y_;
        self.quietPending_ = true;
        return;
    }
    self.MoveTo(x, y);
}

void Seat::PointerLeave(void* data, wl_pointer*, uint32_t, wl_surface* surface) {
    Seat& self = Of(data);
    if (surface == self.pointerFocus_ || !surface) self.pointerFocus_ = nullptr;
}

void Seat::Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Seat& self = Of(data);
    // A move of the user's before the pointer left the surface it was on: the layout's change moved nothing.
    self.quietEnter_ = false;
    if (self.pointerFocus_) self.MoveTo(x, y);
}

// Wayland's button event has no position, so the last one from an enter or a motion is used.
// Buttons other than these three are dropped.
void Seat::Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    Seat& self = Of(data);
    if (!self.pointerFocus_) return;
    uint8_t which;
    switch (button) {
        case BTN_LEFT: which = SDL_BUTTON_LEFT; break;
        case BTN_RIGHT: which = SDL_BUTTON_RIGHT; break;
        case BTN_MIDDLE: which = SDL_BUTTON_MIDDLE; break;
        default: return;
    }
    const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    SDL_Event e = self.Event(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
    e.button.button = which;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = self.x_;
    e.button.y = self.y_;
    self.events_.push_back(e);
}

void Seat::Axis(void* data, wl_pointer*, uint32_t, uint32_t axis, wl_fixed_t value) {
    Seat& self = Of(data);
    if (!self.pointerFocus_ || value == 0) return;
    SDL_Event e = self.Event(SDL_MOUSEWHEEL);
    // Only that the wheel turned counts (it comes as a click).
    if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) {
        // Wayland counts downward as positive and SDL upward, so the vertical sign is turned
        // round; a value of 10 or of 30 gives -1 alike. Sideways both count right as positive.
        e.wheel.y = value > 0 ? -1 : 1;
    } else {
        e.wheel.x = value > 0 ? 1 : -1;
    }
    self.events_.push_back(e);
}

void Seat::ShowCursor(bool visible) {
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    // With the pointer elsewhere this does nothing yet; the next PointerEnter applies the flag.
    SetCursor();
}

void Seat::SetCursor() {
    if (!pointer_ || !pointerFocus_) return;
    if (!cursorVisible_) {
        wl_pointer_set_cursor(pointer_, enterSerial_, nullptr, 0, 0);
        return;
    }
    if (!theme_) {
        const char* size = getenv("XCURSOR_SIZE");
        // Text that is no positive number falls back too: "48" gives 48, while "abc" reads as 0
        // and gives 24.
        const int pixels = size && atoi(size) > 0 ? atoi(size) : kCursorSize;
        theme_ = wl_cursor_theme_load(getenv("XCURSOR_THEME"), pixels, shm_);
    }
    wl_cursor* cursor = theme_ ? wl_cursor_theme_get_cursor(theme_, "left_ptr") : nullptr;
    if (!cursor && theme_) cursor = wl_cursor_theme_get_cursor(theme_, "default");
    // The buffer belongs to the theme and must not be destroyed here. Only the first image is
    // used, so an animated cursor stands still.
    wl_buffer* buffer = cursor && cursor->image_count > 0 ? wl_cursor_image_get_buffer(cursor->images[0]) : nullptr;
    // No theme: the compositor's cursor stays as it is.
    if (!buffer) return;
    if (!cursorSurface_) cursorSurface_ = wl_compositor_create_surface(compositor_);
    const wl_cursor_image* image = cursor->images[0];
    wl_surface_attach(cursorSurface_, buffer, 0, 0);
    // The whole picture is marked as changed, and nothing attached or marked takes effect before
    // the commit.
    wl_surface_damage(cursorSurface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
    wl_surface_commit(cursorSurface_);
    wl_pointer_set_cursor(pointer_, enterSerial_, cursorSurface_, static_cast<int32_t>(image->hotspot_x),
                          static_cast<int32_t>(image->hotspot_y));
}

void Seat::Take(std::vector<SDL_Event>& out) {
    // The focus counts once every event before it is in: a move from one of the display's surfaces to another
    // is a leave and an enter, and no loss.
    // The program starts active: until the keyboard first comes, nothing is news.
    const bool focused = keyboardFocus_ != nullptr;
    if (focused) keyboardCame_ = true;
    // focused_ is what was last reported, so a change held back by focusMoving_ is compared again
    // at the next call and vanishes if the focus has returned by then.
    if (keyboardCame_ && !focusMoving_ && focused != focused_) {
        focused_ = focused;
        SDL_Event e = Event(SDL_WINDOWEVENT);
        e.window.event = focused ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        events_.push_back(e);
    }
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

}  // namespace w16::display::wayland
