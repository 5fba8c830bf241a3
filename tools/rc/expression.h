// Numeric expressions of scripts, of #if and of the numeric #defines taken from C headers: decimal and hex
// numbers, parentheses, the C binary operators from || down to * / %, the unary - + ~ !, and C casts to
// the platform's integer types, which truncate as they would there.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "token.h"

namespace rc {

// Walks a token list; past its end it answers an end token located at the last real token.
class TokenCursor {
public:
    explicit TokenCursor(const std::vector<Token>& tokens, Location end = {});

    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    size_t Position() const { return pos_; }
    bool AcceptPunct(std::string_view p);
    bool AcceptKeyword(std::string_view keyword);
    // Stops the build unless the next token is `p`; `context` says what the punctuation belongs to.
    void ExpectPunct(std::string_view p, std::string_view context);

private:
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
    Token end_;
};

// A token that can start an expression.
bool StartsExpression(const Token& t);

// Evaluates one expression. A name that is left over after macro expansion is an error, as is division by
// zero or a value beyond 64 bits.
int64_t ParseExpression(TokenCursor& cursor);

// A window style: terms joined by |, each of which may be preceded by NOT, which removes its bits instead of
// adding them. Starts from `start`.
uint32_t ParseStyle(TokenCursor& cursor, uint32_t start);

// Range-checked narrowing for the places that hold 16 bits. `what` names the value in the message.
uint16_t ToId16(int64_t value, const Location& where, std::string_view what);        // -32768..65535
int16_t ToSigned16(int64_t value, const Location& where, std::string_view what);     // -32768..32767
uint16_t ToUnsigned16(int64_t value, const Location& where, std::string_view what);  // 0..65535

}  // namespace rc
