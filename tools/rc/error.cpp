/*
 * Formats a build error's text once, at construction, and keeps its parts for separate reading.
 */
#include "error.h"

namespace rc {

// The static empty string outlives the call, so a Location without a file can still return a
// reference.
const std::string& Location::FileName() const {
    static const std::string none;
    return file ? *file : none;
}

RcError::RcError(const Location& where, const std::string& message) : RcError(where.FileName(), where.line, message) {}

RcError::RcError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line),
      message_(message) {}

}  // namespace rc
