/*
 * Turns script text into tokens in two independent steps. StripComments blanks the comments of a
 * whole text without moving a character or a line break, so line numbers counted afterwards still
 * fit the file. LexLine then cuts a single line into names, numbers, strings and punctuation, all
 * stamped with the location it is given. Strings are only delimited here: their escapes and
 * doubled quotes stay in the token's text for a later stage to decode.
 */
#include "token.h"

#include <cctype>

namespace rc {

namespace {

// The cast keeps bytes from 0x80 up from reaching isalpha as negative values, for which it is
// undefined.
bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads decimal or 0x numbers with optional u and l suffixes. A leading zero alone doesn't change
// the base, so 010 is ten. The 64-bit result holds the full unsigned 32-bit range as positive
// values.
int64_t ParseNumber(const std::string& text, const Location& where) {
    size_t i = 0;
    int base = 10;
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    const size_t digitsStart = i;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Tested after each digit, so the value is below 2^32 before the next multiplication and
        // can't wrap in 64 bits. 4294967295 passes and 4294967296 throws.
        if (value > 0xFFFFFFFFu) throw RcError(where, "number '" + text + "' does not fit in 32 bits");
    }
    // Catches a 0x with no hexadecimal digit after it.
    if (i == digitsStart) throw RcError(where, "bad number '" + text + "'");
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c != 'u' && c != 'U' && c != 'l' && c != 'L') throw RcError(where, "bad number '" + text + "'");
    }
    return static_cast<int64_t>(value);
}

}  // namespace

// Ignores case and accepts only names, so a quoted "BEGIN" never opens a block. The length test
// comes first because the loop indexes both texts.
bool Token::IsKeyword(std::string_view keyword) const {
    if (kind != TokenKind::kName || text.size() != keyword.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(keyword[i])))
            return false;
    return true;
}

// Expects one line without its line feed, which would be refused as an unexpected character; a
// carriage return is skipped as a blank.
std::vector<Token> LexLine(std::string_view line, const Location& where) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        Token t;
        t.where = where;
        if (IsNameStart(c)) {
            size_t j = i + 1;
            while (j < line.size() && IsNameChar(line[j])) ++j;
            t.kind = TokenKind::kName;
            t.text = std::string(line.substr(i, j - i));
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Takes letters along with the digits, so 12ab is one bad number and not the number 12
            // followed by a name.
            size_t j = i + 1;
            while (j < line.size() && IsNameChar(line[j])) ++j;
            t.kind = TokenKind::kNumber;
            t.text = std::string(line.substr(i, j - i));
            t.number = ParseNumber(t.text, where);
            i = j;
        } else if (c == '"') {
            size_t j = i + 1;
            for (;;) {
                if (j >= line.size()) throw RcError(where, "unterminated string");
                // A backslash shields the next character, so \" doesn't end the string. As the
                // line's last character it shields nothing, and the string is then unterminated.
                if (line[j] == '\\' && j + 1 < line.size()) {
                    j += 2;
                } else if (line[j] == '"') {
                    // A doubled quote belongs to the string: "a""b" is one token with the text
                    // a""b.
                    if (j + 1 < line.size() && line[j + 1] == '"') {
                        j += 2;
                    } else {
                        break;
                    }
                } else {
                    ++j;
                }
            }
            t.kind = TokenKind::kString;
            t.text = std::string(line.substr(i + 1, j - i - 1));
            i = j + 1;
        } else if (const std::string_view two = line.substr(i, 2); two == "<<" || two == ">>" || two == "&&" ||
                                                                   two == "||" || two == "==" || two == "!=" ||
                                                                   two == "<=" || two == ">=") {
            // Pairs are tried before single characters, or << would come out as two < tokens.
            t.kind = TokenKind::kPunct;
            t.text = std::string(two);
            i += 2;
        } else if (std::string_view(",|&^+-*/%~!(){}#<>").find(c) != std::string_view::npos) {
            t.kind = TokenKind::kPunct;
            t.text = std::string(1, c);
            ++i;
        } else {
            const auto u = static_cast<unsigned char>(c);
            throw RcError(where, u >= 0x20 && u < 0x7F ? std::string("unexpected character '") + c + "'"
                                                       : "unexpected character outside a string");
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

std::string StripComments(std::string_view text, const std::string& file, bool cCharacters) {
    std::string out(text);
    int line = 1;
    size_t i = 0;
    while (i < out.size()) {
        const char c = out[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '"' || (cCharacters && c == '\'')) {
            // Skip to the closing quote; a string never runs past its line (the lexer reports that).
            ++i;
            while (i < out.size() && out[i] != '\n') {
                // A backslash before a line break isn't paired with it, so the outer loop still
                // sees the break and counts the line.
                if (out[i] == '\\' && i + 1 < out.size() && out[i + 1] != '\n') {
                    i += 2;
                } else if (out[i] == c) {
                    ++i;
                    break;
                } else {
                    ++i;
                }
            }
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            const int startLine = line;
            out[i] = out[i + 1] = ' ';
            i += 2;
            for (;;) {
                if (i >= out.size()) throw RcError(file, startLine, "unterminated comment");
                if (out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/') {
                    out[i] = out[i + 1] = ' ';
                    i += 2;
                    break;
                }
                // Line breaks inside a comment are kept, or every later line would be reported
                // with too low a number.
                if (out[i] == '\n')
                    ++line;
                else
                    out[i] = ' ';
                ++i;
            }
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace rc
