// The SDL display's wait on X11: what is unsent goes to the server in one flush, and the program sleeps until
// the server sends something, the end signals' wake-up comes, or the time is up; it reads the connection only
// when it has something. (SDL's own wait reads its connection a dozen times over at each wake-up, and wakes
// itself through the server whenever it queues an event while it waits.)
#pragma once

#include <X11/Xlib.h>

namespace w16::display::sdl::x11 {

// Sends the requests made since the last flush; nothing when there are none.
void Flush(::Display* display);

struct Woken {
    bool server = false;  // the server sent something (or Xlib holds events already read)
    bool wake = false;    // `wakeFd` was written to
};
// Sleeps for at most `timeoutMs` (-1: until something comes) until the server sends or `wakeFd` is readable.
Woken WaitForInput(::Display* display, int wakeFd, int timeoutMs);

}  // namespace w16::display::sdl::x11
