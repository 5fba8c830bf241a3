// An input's bytes taken as the choices of one run: numbers from the front, a rest at the end. Running out
// gives zeros and empty texts, so every input, the empty one too, is a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace w16::fuzz {

class Input {
public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}

    bool Empty() const { return bytes_.empty(); }

    uint8_t Byte() {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    uint16_t U16() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    bool Bool() { return (Byte() & 1) != 0; }
    // A number from 0 to `count` - 1 (count > 0).
    size_t Below(size_t count) { return (count <= 256 ? Byte() : U16()) % count; }

    // The next `count` bytes, or as many as are left.
    std::string_view Take(size_t count) {
        const std::string_view taken = bytes_.substr(0, count);
        bytes_.remove_prefix(taken.size());
        return taken;
    }
    // Bytes up to the next `separator`, which is skipped; the whole rest when there is none.
    std::string_view Until(char separator) {
        const size_t at = bytes_.find(separator);
        const std::string_view taken = bytes_.substr(0, at);
        bytes_.remove_prefix(at == std::string_view::npos ? bytes_.size() : at + 1);
        return taken;
    }
    std::string_view Rest() { return Take(bytes_.size()); }

private:
    std::string_view bytes_;
};

}  // namespace w16::fuzz
