// SDL's events as the window system's input events, through the translation every real screen shares
// (input_translator.h): each SDL event to the report it is.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "w16/display/input_translator.h"

namespace w16::display::sdl {

class EventTranslator : public InputTranslator {
public:
    // As InputTranslator's, with SDL's clock (SDL_GetTicks at the display's opening) and its modifier state.
    void Configure(int width, int height, int scale, uint32_t startTicks);

    // Appends the input events that `event` stands for to `out` (none for most of SDL's events).
    void Translate(const SDL_Event& event, std::deque<InputEvent>& out);
};

}  // namespace w16::display::sdl
