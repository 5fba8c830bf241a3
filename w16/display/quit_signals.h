// SIGINT, SIGTERM and SIGHUP as a request to end, alike on every display: each is handed to the display,
// which makes a Quit input event of it, so the program closes its windows and ends as it would on the
// desktop's close.
#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace w16::display {

class QuitSignals {
public:
    // `post` tells the display, once a signal; it runs on a thread of its own, never in a signal handler.
    explicit QuitSignals(std::function<void()> post) : post_(std::move(post)) {}
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    ~QuitSignals() { Stop(); }

    // Call on the main thread before the display's library starts any thread of its own, and before the
    // program starts any. False (and a line on stderr) when the signals cannot be taken over.
    bool Start();
    // The display can take the posts: a signal taken before this is posted now.
    void Ready();
    // Stops taking the signals. Once the display has opened, the program that closes it is ending: the
    // signals stay blocked and one that comes now is dropped, so that a second SIGTERM (a shell passing on
    // xscreensaver's as it also reaches the process group) does not kill the ending program. Before that
    // (a display that failed to open) they are given back as they were.
    void Stop(bool ending = true);

private:
    void Run();

    std::function<void()> post_;
    sigset_t set_{};
    sigset_t previous_{};
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    bool ready_ = false;    // under mutex_
    bool pending_ = false;  // under mutex_: a signal came before Ready
    bool started_ = false;
};

}  // namespace w16::display
