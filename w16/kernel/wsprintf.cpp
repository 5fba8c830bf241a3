// The platform's formatter. Arguments are 16-bit unless the 'l' prefix says 32: the saver code passes its
// 16-bit numbers as int, and "%u" of a 16-bit -3 must print 65533, not 4294967293.
#include <cstdarg>
#include <cstdint>
#include <cstring>

#include <w16/w16.h>

namespace {

// The most the platform's formatter ever writes, terminating NUL not counted.
constexpr size_t kMaxOutput = 1024;

// Appends to the caller's buffer and drops bytes beyond kMaxOutput. It cannot know the buffer's
// size, so the caller must provide room for the whole result and its NUL, up to 1025 bytes.
class Output {
public:
    explicit Output(char* buffer) : buffer_(buffer) {}
    void Put(char c) {
        if (length_ < kMaxOutput) buffer_[length_++] = c;
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) Put(c);
    }
    void Put(const char* text, size_t count) {
        for (size_t i = 0; i < count; ++i) Put(text[i]);
    }
    int16_t Finish() {
        // length_ is at most 1024, so the NUL lands inside those 1025 bytes and the count fits
        // int16_t.
        buffer_[length_] = '\0';
        return static_cast<int16_t>(length_);
    }

private:
    char* buffer_;
    size_t length_ = 0;
};

struct FieldFormat {
    bool left = false;
    bool zero = false;
    int width = 0;
    // -1 means that none was given; a '.' without digits gives 0, which for "%s" prints no
    // characters.
    int precision = -1;
    bool isLong = false;
};

// Writes `body` (with an optional sign in front) padded to the field width.
void PutField(Output& out, const FieldFormat& fmt, const char* sign, const char* body, size_t bodyLength,
              bool numeric) {
    const size_t signLength = std::strlen(sign);
    int pad = fmt.width - static_cast<int>(signLength + bodyLength);
    if (pad < 0) pad = 0;
    if (fmt.left) {
        out.Put(sign, signLength);
        out.Put(body, bodyLength);
        out.Repeat(' ', pad);
    } else if (fmt.zero && numeric) {
        // The sign goes before the zeros: -42 in "%05d" gives "-0042".
        out.Put(sign, signLength);
        out.Repeat('0', pad);
        out.Put(body, bodyLength);
    } else {
        out.Repeat(' ', pad);
        out.Put(sign, signLength);
        out.Put(body, bodyLength);
    }
}

void PutNumber(Output& out, const FieldFormat& fmt, uint32_t magnitude, bool negative, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // A 32-bit value needs at most ten decimal digits; the remaining room is for the zeros that a
    // precision adds, which stop at 48 digits in all.
    char text[48];
    size_t n = 0;
    // Runs at least once, so that 0 yields a digit. Digits come out lowest first and are reversed
    // into body.
    do {
        text[n++] = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    while (fmt.precision > 0 && n < static_cast<size_t>(fmt.precision) && n < sizeof text) text[n++] = '0';
    char body[48];
    for (size_t i = 0; i < n; ++i) body[i] = text[n - 1 - i];
    FieldFormat field = fmt;
    // A precision turns zero padding off: 5 in "%06.3d" prints three blanks and "005".
    if (fmt.precision >= 0) field.zero = false;
    PutField(out, field, negative ? "-" : "", body, n, true);
}

}  // namespace

int16_t wsprintf(LPSTR buffer, LPCSTR format, ...) {
    if (!buffer) return 0;
    Output out(buffer);
    if (!format) return out.Finish();
    va_list args;
    va_start(args, format);
    for (const char* f = format; *f;) {
        if (*f != '%') {
            out.Put(*f++);
            continue;
        }
        ++f;
        FieldFormat fmt;
        // Flags may repeat and come in either order. In "%010d" the first '0' is taken here and
        // the width is 10.
        for (;; ++f) {
            if (*f == '-')
                fmt.left = true;
            else if (*f == '0')
                fmt.zero = true;
            else
                break;
        }
        // The width stops growing once it reaches 10000, so it is at most 99999 and cannot
        // overflow, while further digits are still consumed.
        for (; *f >= '0' && *f <= '9'; ++f)
            if (fmt.width < 10000) fmt.width = fmt.width * 10 + (*f - '0');
        if (*f == '.') {
            fmt.precision = 0;
            for (++f; *f >= '0' && *f <= '9'; ++f)
                if (fmt.precision < 10000) fmt.precision = fmt.precision * 10 + (*f - '0');
        }
        if (*f == 'l' || *f == 'L') {
            fmt.isLong = true;
            ++f;
        }
        const char conversion = *f;
        // A format that ends inside a conversion, such as "%-5", drops it; leaving before the
        // increment keeps f from passing the NUL.
        if (conversion == '\0') break;
        ++f;
        switch (conversion) {
            case 'd':
            case 'i': {
                const unsigned raw = va_arg(args, unsigned);
                const int32_t value = fmt.isLong ? static_cast<int32_t>(raw) : static_cast<int16_t>(raw & 0xFFFF);
                // Negating in unsigned arithmetic also covers -2147483648, whose magnitude int32_t
                // cannot hold.
                const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
                PutNumber(out, fmt, magnitude, value < 0, 10, false);
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                const unsigned raw = va_arg(args, unsigned);
                const uint32_t value = fmt.isLong ? static_cast<uint32_t>(raw) : (raw & 0xFFFF);
                PutNumber(out, fmt, value, false, conversion == 'u' ? 10 : 16, conversion == 'X');
                break;
            }
            case 'c': {
                // A zero character is stored and counted, so the returned length can exceed what
                // strlen finds.
                const char c = static_cast<char>(va_arg(args, int) & 0xFF);
                PutField(out, fmt, "", &c, 1, false);
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                size_t length = std::strlen(text);
                // The precision cuts the substitute text too: a null pointer in "%.3s" prints
                // "(nu".
                if (fmt.precision >= 0 && length > static_cast<size_t>(fmt.precision))
                    length = static_cast<size_t>(fmt.precision);
                PutField(out, fmt, "", text, length, false);
                break;
            }
            default:  // "%%", and any character that names no conversion, stands for itself
                // Takes no argument and ignores any flags, width and precision read before it.
                out.Put(conversion);
                break;
        }
    }
    va_end(args);
    return out.Finish();
}
