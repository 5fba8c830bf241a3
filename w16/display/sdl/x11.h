// What the SDL display does on X11 beyond SDL: grabbing the keyboard and the pointer with a status that says
// whether the grab took, keeping SDL from letting go of them, keeping the saver window out of the window
// manager's hands and on top, giving it the input focus, hearing of the screen's changes, the window's icon,
// answering X errors, and checking and watching the window that xscreensaver hands over (Xlib as xlib.h
// loads it).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace w16::display::sdl::x11 {

// Whether `window` is on X11 (false on Wayland and the rest).
bool IsX11(SDL_Window* window);

// One try at grabbing the keyboard, and one at grabbing the pointer (kept inside the window), for `window`:
// Xlib's status of each (GrabSuccess when it took). Another program's grab (a menu, a screen locker, the window
// manager while a key of its own is down) makes one fail. Taking a grab this program holds already keeps it.
struct GrabStatus {
    int keyboard = -1;
    int pointer = -1;
};
GrabStatus Grab(SDL_Window* window);
// Why a grab with that status failed, for the user.
const char* GrabProblem(int status);

// SDL lets go of both grabs whenever it handles a change of the keyboard focus or the pointer crossing the
// window (it grabs only for windows with its own grab flags, and releases for all others). For `window`,
// still hidden, it will not see those events: they carry nothing a grabbing saver needs.
void HideFocusAndCrossingFromSdl(SDL_Window* window);

// Keeps `window`, still hidden, out of the window manager's hands (an override-redirect window, as screen
// lockers make theirs): no window manager frames it, moves it, stacks it or takes it away when it restarts,
// so that the grabs it holds are never let go in between. The saver keeps it on top itself.
void KeepFromWindowManager(SDL_Window* window);

// Puts `window` above every other window.
void Raise(SDL_Window* window);

// Gives `window` the size width × height at the root window's top left corner.
void Cover(SDL_Window* window, int width, int height);

// Where the pointer is, in `window`'s coordinates; false when the server does not say.
bool PointerPosition(SDL_Window* window, int& x, int& y);

// Gives `window` the icon of width × height pixels of 0xAARRGGBB (_NET_WM_ICON), and one twice its size
// beside it for the desktops that show icons large.
void SetIcon(SDL_Window* window, int width, int height, const std::vector<uint32_t>& argb);

// Gives `window` the input focus, as a window manager would give it to a new full-screen window.
void Focus(SDL_Window* window);

// The name of the X display that `window` is on, as SDL opened it (":0", "host:1.0"); empty when not on X11.
std::string DisplayName(SDL_Window* window);

// What the full-screen saver hears of the X server beyond SDL's own events, as system events that SDL queues
// from now on: the root window's size and the monitors changing, other windows mapped, restacked or
// reparented on the root window (which may put them above the saver's), and the saver's own window
// reparented. Every other system event is dropped before SDL queues it: SDL would make one of each event
// the server sends, its own wake-ups among them.
void WatchSaverWindow(SDL_Window* window);
enum class SystemEvent {
    Other,       // none of these: SDL handles it, or no one
    Layout,      // the screen's size or its monitors changed
    Covered,     // another window may now stand above the saver's
    Reparented,  // the saver's window was taken into another window, which lets go of its grabs
};
SystemEvent Classify(const SDL_Event& event);

// Whether window `id` exists on the display that SDL uses ($DISPLAY), and its size. `problem` says why not.
bool ForeignWindowSize(uint64_t id, int& width, int& height, std::string& problem);

// Xlib answers an X error by ending the program. Taken over before SDL starts (SDL puts back the answer it
// found as it quits, so this one stands for the program's whole life): errors about the window handed over
// (below) are answered here; every other error goes to Xlib's answer. Called again as SDL quits, whatever
// SDL's own handlers left in place while it ran. A lost connection ends the program with kExitDisplayGone
// and one line on stderr.
void TakeOverErrors();

// From now on an X error about window `id` (drawing into it once it is gone) marks it gone instead of
// ending the program, and the errors after it are taken as part of the same loss. xscreensaver destroys its
// window when it unblanks, and its settings destroy the preview pane's whenever another saver is chosen,
// while the saver may still be drawing.
void WatchForeignWindow(uint64_t id);
bool ForeignWindowGone();

// Asks for `window`'s exposures and changes of size (SDL does not for a window it did not create), so that
// uncovered parts of it are drawn again and the screen follows its size.
void WatchHostWindow(SDL_Window* window);

}  // namespace w16::display::sdl::x11
