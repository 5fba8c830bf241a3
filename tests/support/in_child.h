// A part of a test run in a child process of its own: for what changes the whole process (its limits, its
// user, what the platform remembers of its reads) or may end it.
#pragma once

#include <functional>
#include <string>

namespace support {

// The user and group that a test run as root becomes to meet permission bits, which root is not stopped by.
constexpr unsigned kUnprivilegedId = 65534;

// Runs `body` in a child made with fork() and answers what it answered: empty when all went as it should,
// "skip: why" when the child could not set up what the test needs, else what went wrong (the signal that
// ended the child, when one did).
std::string InChild(const std::function<std::string()>& body);

// Whether `answer` from InChild asks for the test to be skipped.
bool IsSkip(const std::string& answer);

// In a child: a process run as root gives root up for kUnprivilegedId; any other process stays as it is.
// Empty, or "skip: why" when root cannot be given up.
std::string BecomeUnprivileged();

}  // namespace support
