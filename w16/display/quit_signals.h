// SIGINT, SIGTERM and SIGHUP as a request to end: each becomes an SDL_QUIT event, which the display turns
// into a Quit input event, so the program closes its windows and ends as it would on the desktop's close.
#pragma once

#include <signal.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace w16::display::sdl {

class QuitSignals {
public:
    QuitSignals() = default;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    ~QuitSignals() { Stop(); }

    // Call on the main thread before SDL starts any thread of its own, and before the program starts any.
    // False (and a line on stderr) when the signals cannot be taken over.
    bool Start();
    // SDL's events are ready (SDL_Init done): a signal taken before this is posted now.
    void Ready();
    // Stops taking the signals. Once the display has opened, the program that closes it is ending: the
    // signals stay blocked and one that comes now is dropped, so that a second SIGTERM (a shell passing on
    // xscreensaver's as it also reaches the process group) does not kill the ending program. Before that
    // (a display that failed to open) they are given back as they were.
    void Stop(bool ending = true);

private:
    void Run();
    void Post();

    sigset_t set_{};
    sigset_t previous_{};
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    bool ready_ = false;    // under mutex_
    bool pending_ = false;  // under mutex_: a signal came before Ready
    bool started_ = false;
};

}  // namespace w16::display::sdl
