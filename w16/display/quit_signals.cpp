// Why a thread: the SDL display waits in SDL_WaitEventTimeout, which waits on the window system's connection
// and cannot also wait on a file descriptor, and a signal handler may not call SDL (SDL_PushEvent takes
// locks and allocates). A handler that only sets a flag loses the signal that arrives between the last look
// at the flag and the start of the wait: the program would sleep until the next timer, or for ever. So the
// three signals are blocked in every thread (the mask is inherited by the threads started later) and one
// thread takes them with sigwait, outside any signal context, and posts to the display (SDL_PushEvent is
// thread-safe and wakes the main thread's wait; the headless display, which never sleeps, looks at a flag
// at each wait). While no signal comes the thread sleeps in the kernel and costs no wake-up. Programs
// started from this one inherit the blocked mask through exec, so anything that starts one must reset its
// mask (posix_spawnattr_setsigmask).
#include "w16/display/quit_signals.h"

#include <pthread.h>

#include <cstring>
#include <ctime>

#include "w16/kernel/say.h"

namespace w16::display {

bool QuitSignals::Start() {
    if (started_) return true;
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGHUP);
    if (const int error = pthread_sigmask(SIG_BLOCK, &set_, &previous_)) {
        Say("cannot take over the end signals: %s", std::strerror(error));
        return false;
    }
    stopping_ = false;
    ready_ = false;
    pending_ = false;
    thread_ = std::thread([this] { Run(); });
    started_ = true;
    return true;
}

void QuitSignals::Run() {
    for (;;) {
        int signal = 0;
        if (sigwait(&set_, &signal) != 0) continue;
        if (stopping_) return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (ready_) {
            post_();
        } else {
            pending_ = true;
        }
    }
}

void QuitSignals::Ready() {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_ = true;
    if (pending_) post_();
    pending_ = false;
}

void QuitSignals::Stop(bool ending) {
    if (!started_) return;
    started_ = false;
    stopping_ = true;
    // The signal goes to the thread itself: it is blocked there too, so sigwait takes it.
    pthread_kill(thread_.native_handle(), SIGHUP);
    thread_.join();
    const timespec now{0, 0};
    while (sigtimedwait(&set_, nullptr, &now) > 0) {
    }
    if (!ending) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace w16::display
