// Where in which source a token stands, and the error that stops the build at such a place.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace rc {

struct Location {
    std::shared_ptr<const std::string> file;
    int line = 0;  // 0: the file as a whole

    const std::string& FileName() const;
};

// "FILE:LINE: message", as the build prints it.
class RcError : public std::runtime_error {
public:
    RcError(const Location& where, const std::string& message);
    RcError(const std::string& file, int line, const std::string& message);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

}  // namespace rc
