// What the programs that measure on a real X server share: a program started in place of this process, and
// an Xvfb of their own on a free display.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace running {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The root window's colour while no program covers it, by which a program's window is told to be up.
inline constexpr unsigned long kGrey = 0x808080;

// Runs `argv` in place of this process (after fork); says so and ends with 127 when it cannot.
[[noreturn]] void Exec(const std::vector<std::string>& argv);

// Starts Xvfb with one screen of `size` ("WxH") at 24 bits and waits until it takes clients; its pid and its
// display (":N"), or -1 when it did not start (said on stderr, and the server killed).
pid_t StartXvfb(const std::string& size, std::string& display);

}  // namespace running
