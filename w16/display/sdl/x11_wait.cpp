#include "w16/display/sdl/x11_wait.h"

#include <poll.h>

#include <cerrno>

#include "w16/display/sdl/xlib.h"

namespace w16::display::sdl::x11 {

namespace {

// The number of the next request when the connection was last flushed here. Xlib reads the connection at
// every flush, whether or not anything is sent: a flush of nothing is not free.
unsigned long flushedBefore = 0;

}  // namespace

void Flush(::Display* display) {
    const unsigned long next = NextRequest(display);
    if (next == flushedBefore) return;
    Library().Flush(display);
    flushedBefore = next;
}

Woken WaitForInput(::Display* display, int wakeFd, int timeoutMs) {
    Woken woken;
    if (Library().EventsQueued(display, QueuedAlready) > 0) {
        woken.server = true;
        return woken;
    }
    pollfd fds[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
    const nfds_t count = wakeFd >= 0 ? 2 : 1;
    int ready;
    do {
        ready = poll(fds, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // A connection that broke reads as something sent: Xlib finds the loss as it reads and says so.
    woken.server = ready > 0 && fds[0].revents != 0;
    woken.wake = ready > 0 && count == 2 && fds[1].revents != 0;
    return woken;
}

}  // namespace w16::display::sdl::x11
