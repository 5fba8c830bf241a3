// A picture read from its text form: one palette index (or transparency) per pixel.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sprite {

// A fault in an input or output file, located as FILE:LINE (line 0 means the file as a whole).
class SpriteError : public std::runtime_error {
public:
    SpriteError(std::string file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file_(std::move(file)), line_(line) {}
    const std::string& File() const { return file_; }
    int Line() const { return line_; }

private:
    std::string file_;
    int line_;
};

inline constexpr std::int8_t kTransparent = -1;

struct Picture {
    std::string file;
    int width = 0;
    int height = 0;
    int sizeLine = 0;                 // line of the `size` statement
    std::vector<int> rowLines;        // source line of each row, top row first
    std::vector<std::int8_t> pixels;  // row-major, top row first; 0..15 or kTransparent

    std::int8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace sprite
