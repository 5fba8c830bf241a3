/*
 * Sorts SDL events by type and passes the fields of those it knows, with the event's own
 * timestamp, to the matching InputTranslator call, which appends to `out`. The state lives in the
 * base class, so Configure must run first for scale and times to be right.
 */
#include "w16/display/sdl/events.h"

#include "w16/display/sdl/keymap.h"

namespace w16::display::sdl {

void EventTranslator::Configure(int width, int height, int scale, uint32_t startTicks) {
    // The modifiers held now serve the events that come before the first key.
    InputTranslator::Configure(width, height, scale, startTicks, Modifiers(static_cast<uint16_t>(SDL_GetModState())));
}

void EventTranslator::Translate(const SDL_Event& event, std::deque<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The modifiers are the event's own, since SDL's current state may already be newer
            // than a queued event. Autorepeat comes as further SDL_KEYDOWN events and gives
            // further KeyDowns.
            Key(event.type == SDL_KEYDOWN, VirtualKey(event.key.keysym), Modifiers(event.key.keysym.mod),
                event.key.timestamp, out);
            break;
        case SDL_TEXTINPUT: Text(event.text.text, event.text.timestamp, out); break;
        case SDL_MOUSEMOTION: Motion(event.motion.x, event.motion.y, event.motion.timestamp, out); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Button which;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT: which = Button::Left; break;
                case SDL_BUTTON_RIGHT: which = Button::Right; break;
                case SDL_BUTTON_MIDDLE: which = Button::Middle; break;
                // Returning here keeps `which` from being read unset; the extra side buttons
                // neither click nor move the cursor.
                default: return;
            }
            Press(which, event.type == SDL_MOUSEBUTTONDOWN, event.button.x, event.button.y, event.button.timestamp,
                  out);
            break;
        }
        case SDL_MOUSEWHEEL: Wheel(event.wheel.x, event.wheel.y, event.wheel.timestamp, out); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: Focus(false, event.window.timestamp, out); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Focus(true, event.window.timestamp, out); break;
                case SDL_WINDOWEVENT_CLOSE: Close(event.window.timestamp, out); break;
                default: break;
            }
            break;
        case SDL_QUIT: Close(event.quit.timestamp, out); break;
        default: break;
    }
}

}  // namespace w16::display::sdl
