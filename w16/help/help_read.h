// Reading a help file off the disk. A help file is a few kilobytes: the file is opened once, checked to be a
// regular file of at most kLargestHelpFile bytes through that descriptor, and read through it, never more
// than that, so that a name swapped between the check and the read (for a link to a device that never ends,
// or a pipe that never writes) cannot make the program read without end or wait for ever.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace w16::help {

// A help file is a few kilobytes; anything past this is no help file, and is not read.
constexpr size_t kLargestHelpFile = 1 << 20;

// The file's bytes; nullopt, with the reason in `error`, when it is no regular file, is larger than
// kLargestHelpFile or cannot be read.
std::optional<std::string> ReadHelpFile(const std::string& path, std::string& error);

}  // namespace w16::help
