// What the SDL display does on X11 beyond SDL: grabbing the keyboard and the pointer with a status that says
// whether the grab took, giving the saver window the input focus, and checking and watching the window that
// xscreensaver hands over. Xlib is loaded at run time (SDL loads it the same way), so the programs also run
// where there is no X11 at all.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace w16::display::sdl::x11 {

// Whether `window` is on X11 (false on Wayland and the rest).
bool IsX11(SDL_Window* window);

struct GrabResult {
    bool keyboard = false;
    bool pointer = false;
    std::string keyboardProblem;  // why a grab failed, for the user
    std::string pointerProblem;
};

// Grabs the keyboard and the pointer for `window` (the pointer kept inside it). Another program's grab
// (a menu, a screen locker) makes a grab fail; each is tried for up to `patienceMs`.
GrabResult GrabInput(SDL_Window* window, int patienceMs);

// Asks the window manager, before `window` (still hidden) is first shown, to keep it above every other
// window and, when it covers a single monitor, to show it full screen: what SDL's full-screen flag asks,
// without the tenth of a second SDL then waits for a window manager that may not be there to answer.
void AskForSaverPlacement(SDL_Window* window, bool fullScreen);

// Gives `window` the input focus, as a window manager would give it to a new full-screen window.
void Focus(SDL_Window* window);

// Whether window `id` exists on the display that SDL uses ($DISPLAY), and its size. `problem` says why not.
bool ForeignWindowSize(uint64_t id, int& width, int& height, std::string& problem);

// From now on an X error about window `id` (drawing into it once it is gone) marks it gone instead of
// ending the program, as Xlib's default answer to an error does; every other error goes where it went.
// xscreensaver destroys its window when it unblanks, and its settings destroy the preview pane's whenever
// another saver is chosen, while the saver may still be drawing.
void WatchForeignWindow(uint64_t id);
bool ForeignWindowGone();

// Asks for `window`'s exposures (SDL does not for a window it did not create), so that uncovered parts of
// it are drawn again.
void WatchExposures(SDL_Window* window);

}  // namespace w16::display::sdl::x11
