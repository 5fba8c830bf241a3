// The platform's own messages to the person who runs the program: one line each on stderr, after "w16: ", so
// that a line from the platform stands apart from the program's and from a library's, as the tests and the
// users who read them expect.
#pragma once

namespace w16 {

// Writes "w16: ", the printf-formatted text and a newline to stderr, in one write, so that another process
// writing to the same stream cannot cut the line.
void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace w16
