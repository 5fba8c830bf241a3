// Tokens of a resource script, and the lexer that cuts one source line into them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"

namespace rc {

enum class TokenKind { kName, kNumber, kString, kPunct, kEnd };

struct Token {
    TokenKind kind = TokenKind::kEnd;
    // kName: the name; kPunct: the operator; kString: what stands between the quotes, escapes not yet
    // decoded; kNumber: the number as written.
    std::string text;
    int64_t number = 0;
    Location where;

    bool IsPunct(std::string_view p) const { return kind == TokenKind::kPunct && text == p; }
    // Keywords are matched without regard to letter case.
    bool IsKeyword(std::string_view keyword) const;
};

// Cuts one line (comments already removed) into tokens. Numbers are decimal or 0x hex with optional U and L
// suffixes, at most 32 bits; strings end on the same line.
std::vector<Token> LexLine(std::string_view line, const Location& where);

// Replaces comments with blanks, keeping every line break, so that line numbers stay as they were. Quotes
// are respected: a comment marker inside a string is text. `cCharacters`: 'x' is a quoted character (C
// headers), not a stray apostrophe (scripts).
std::string StripComments(std::string_view text, const std::string& file, bool cCharacters);

}  // namespace rc
