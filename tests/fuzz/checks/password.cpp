// The password encoding's invariants on texts made of the input: the encoded form keeps the length, holds no
// NUL byte, and every byte that it changed is one a profile value may hold; texts that differ only in the
// case of their single-byte letters encode alike; and two different texts of accepted bytes alone, of one
// length, never encode alike (checked on the input's second text, and on the first with one byte changed).
#include <w16/w16.h>

#include <string>
#include <string_view>

#include "checks.h"
#include "fuzz_input.h"
#include "host.h"
#include "w16/kernel/cp932.h"

namespace w16::fuzz {
namespace {

// Control characters and the blank, "=", "[", "]", and the bytes that are no character on their own.
bool Accepted(uint8_t b) {
    return b > 0x20 && b != '=' && b != '[' && b != ']' && !(b >= 0x7F && b <= 0x90) && !(b >= 0x93 && b <= 0x9F);
}

bool AllAccepted(std::string_view text) {
    for (const char c : text)
        if (!Accepted(static_cast<uint8_t>(c))) return false;
    return true;
}

std::string Scrambled(std::string text) {
    ScramblePassword(text.data());
    return text;
}

std::string Encoded(std::string text) {
    EncodePassword(text.data());
    return text;
}

// The text with the case of its single-byte ASCII letters flipped where `mask` says; the second byte of a
// double-byte character stays, whatever letter its value is.
std::string CaseFlipped(std::string_view text, std::string_view mask) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<uint8_t>(out[i]);
        if (cp932::IsLeadByte(b)) {
            ++i;
        } else if (((b | 0x20) >= 'a' && (b | 0x20) <= 'z') && i < mask.size() && (mask[i] & 1)) {
            out[i] = static_cast<char>(b ^ 0x20);
        }
    }
    return out;
}

std::string OneTextFault(const std::string& text) {
    const std::string scrambled = Scrambled(text);
    if (scrambled.size() != text.size() || scrambled.find('\0') != std::string::npos)
        return "the scrambled text is of another length";
    for (size_t i = 0; i < text.size(); ++i)
        if (scrambled[i] != text[i] && !Accepted(static_cast<uint8_t>(scrambled[i])))
            return "a step wrote a byte that a profile value may not hold, at " + std::to_string(i);
    return "";
}

std::string Check(std::string_view input) {
    Input in(input);
    const size_t length = in.Below(64);
    const std::string first(in.Until('\0').substr(0, length));
    const std::string second(in.Until('\0').substr(0, first.size()));
    const std::string_view mask = in.Take(first.size());
    const size_t changedAt = first.empty() ? 0 : in.Below(first.size());
    const uint8_t changedTo = in.Byte();

    if (std::string fault = OneTextFault(first); !fault.empty()) return fault;
    if (Encoded(first) != Encoded(CaseFlipped(first, mask))) return "texts that differ in letter case encode apart";

    std::string changed = first;
    if (!changed.empty()) changed[changedAt] = static_cast<char>(changedTo);
    for (const std::string& other : {second, changed}) {
        if (other.size() != first.size() || other == first || !AllAccepted(first) || !AllAccepted(other)) continue;
        if (Scrambled(first) == Scrambled(other)) return "two texts of accepted bytes scramble alike";
    }
    return "";
}

}  // namespace

const Registered kRegistered{"password", Check};

}  // namespace w16::fuzz
