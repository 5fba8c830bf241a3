#include "w16/kernel/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace w16::cp932 {

namespace {

// Bytes taken by the character at the start of a non-empty `rest` that could not be converted, so that it
// becomes exactly one "?".
using CharLength = size_t (*)(std::string_view rest);

size_t Cp932CharLength(std::string_view rest) {
  if (rest.size() >= 2 && IsLeadByte(static_cast<uint8_t>(rest[0])) && IsTrailByte(static_cast<uint8_t>(rest[1])))
    return 2;
  return 1;
}

// A well-formed sequence counts as one character; a broken one loses a byte at a time.
size_t Utf8CharLength(std::string_view rest) {
  const auto b = static_cast<uint8_t>(rest[0]);
  const size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
  if (n > rest.size()) return 1;
  for (size_t i = 1; i < n; ++i) {
    if ((static_cast<uint8_t>(rest[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Both encodings share ASCII, so without a converter (a system without gconv modules) ASCII still passes.
std::string AsciiOnly(std::string_view in, CharLength charLength) {
  std::string out;
  while (!in.empty()) {
    if (static_cast<uint8_t>(in[0]) < 0x80) {
      out += in[0];
      in.remove_prefix(1);
    } else {
      out += '?';
      in.remove_prefix(charLength(in));
    }
  }
  return out;
}

std::string Convert(const char* to, const char* from, std::string_view in, CharLength charLength) {
  Iconv cd(to, from);
  if (!cd.ok()) return AsciiOnly(in, charLength);
  std::string out;
  out.reserve(in.size() * 3 / 2);
  char* inPtr = const_cast<char*>(in.data());  // iconv's signature; it does not write the input
  size_t inLeft = in.size();
  char buffer[512];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    const size_t result = iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
    // EILSEQ: unconvertible or malformed character; EINVAL: the input ends inside a character.
    out += '?';
    const size_t skip = error == EINVAL ? inLeft : charLength(std::string_view(inPtr, inLeft));
    inPtr += skip;
    inLeft -= skip;
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", cp932, Cp932CharLength); }

std::string FromUtf8(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, Utf8CharLength); }

}  // namespace w16::cp932
