/*
 * Evaluates numeric expressions directly from a token list, without building a tree. TokenCursor
 * holds the reading position, and Evaluator moves it by recursive descent: Binary climbs from the
 * loosest operators to the tightest, Unary handles signs and casts, and Primary takes a number or
 * starts again inside parentheses. Values are 64-bit signed throughout, and overflow stops the
 * build at the operator. The cursor is left on the first token that does not belong to the
 * expression, so callers go on from there. The To...16 functions narrow a finished value.
 */
#include "expression.h"

#include <map>
#include <string>

namespace rc {

namespace {

struct CastType {
    int bits;
    bool isSigned;
};

// The platform keeps int in 16 bits and long in 32.
const std::map<std::string, CastType, std::less<>>& CastTypes() {
    static const std::map<std::string, CastType, std::less<>> types = {
        {"char", {8, true}},       {"int8_t", {8, true}},     {"BYTE", {8, false}},      {"uint8_t", {8, false}},
        {"short", {16, true}},     {"int", {16, true}},       {"int16_t", {16, true}},   {"BOOL", {16, true}},
        {"unsigned", {16, false}}, {"uint16_t", {16, false}}, {"WORD", {16, false}},     {"UINT", {16, false}},
        {"WPARAM", {16, false}},   {"long", {32, true}},      {"int32_t", {32, true}},   {"LONG", {32, true}},
        {"uint32_t", {32, false}}, {"DWORD", {32, false}},    {"COLORREF", {32, false}},
    };
    return types;
}

// Keeps the low bits and, for a signed type, copies the top one upward. (BYTE)300 gives 300 & 0xFF
// = 44; (char)200 keeps 0xC8, whose top bit is set, and becomes -56. The mask needs a width below
// 64.
int64_t Cast(int64_t v, CastType type) {
    const uint64_t mask = (uint64_t{1} << type.bits) - 1;
    uint64_t u = static_cast<uint64_t>(v) & mask;
    if (type.isSigned && (u >> (type.bits - 1)) != 0) u |= ~mask;
    return static_cast<int64_t>(u);
}

// Only looks ahead and consumes nothing. A cast is exactly three tokens with a known one-word type
// between the parentheses; otherwise Unary leaves the parenthesis to Primary.
const CastType* CastAt(const TokenCursor& c) {
    if (!c.Peek().IsPunct("(") || c.Peek(1).kind != TokenKind::kName || !c.Peek(2).IsPunct(")")) return nullptr;
    const auto& types = CastTypes();
    auto it = types.find(c.Peek(1).text);
    return it == types.end() ? nullptr : &it->second;
}

void CheckOverflow(bool overflow, const Location& where) {
    if (overflow) throw RcError(where, "number too large");
}

// How deeply parentheses, signs and casts may nest: far beyond any script, and within the stack.
constexpr int kMaxNesting = 256;

class Evaluator {
public:
    explicit Evaluator(TokenCursor& c) : c_(c) {}

    // Binary operators by level, loosest first.
    int64_t Binary(int level) {
        // Below the tightest binary level stand the operands. In 2 + 3 * 4, level 8 reads 2, sees
        // +, and lets level 9 take 3 * 4 = 12 before adding.
        if (level == kLevels) return Unary();
        int64_t left = Binary(level + 1);
        for (;;) {
            const Token& op = c_.Peek();
            if (op.kind != TokenKind::kPunct || !OnLevel(op.text, level)) return left;
            const Location where = op.where;
            const std::string text = c_.Next().text;
            // The right side is read one level tighter, which makes operators of the same level
            // group from the left: 10 - 4 - 3 is 6 - 3 = 3.
            const int64_t right = Binary(level + 1);
            left = Apply(text, left, right, where);
        }
    }

    int64_t Unary() {
        const Token& t = c_.Peek();
        // Parentheses come back through here by way of Binary, so this one guard counts them along
        // with signs and casts. A long chain such as 1 + 1 + 1 adds no depth, as each operand's
        // guard ends with its call.
        const Nesting nesting(depth_, t.where);
        if (const CastType* type = CastAt(c_)) {
            c_.Next();
            c_.Next();
            c_.Next();
            // The cast applies to the next unary operand only: (BYTE)300 + 1 is 44 + 1 = 45.
            return Cast(Unary(), *type);
        }
        if (t.IsPunct("-")) {
            const Location where = c_.Next().where;
            int64_t negated = 0;
            // Subtracting from 0 with a check catches the smallest 64-bit number, whose negative
            // does not fit.
            CheckOverflow(__builtin_sub_overflow(int64_t{0}, Unary(), &negated), where);
            return negated;
        }
        if (t.IsPunct("+")) {
            c_.Next();
            return Unary();
        }
        if (t.IsPunct("~")) {
            c_.Next();
            return ~Unary();
        }
        if (t.IsPunct("!")) {
            c_.Next();
            return Unary() == 0 ? 1 : 0;
        }
        return Primary();
    }

    int64_t Primary() {
        const Token& t = c_.Peek();
        switch (t.kind) {
            case TokenKind::kNumber: return c_.Next().number;
            case TokenKind::kPunct:
                if (t.IsPunct("(")) {
                    c_.Next();
                    const int64_t v = Binary(0);
                    c_.ExpectPunct(")", "in the expression");
                    return v;
                }
                throw RcError(t.where, "expected a number, found '" + t.text + "'");
            case TokenKind::kName: throw RcError(t.where, "'" + t.text + "' is not a defined number");
            case TokenKind::kString: throw RcError(t.where, "expected a number, found a text");
            case TokenKind::kEnd: break;
        }
        throw RcError(t.where, "expected a number");
    }

    // Must match the cases 0 to 9 of OnLevel: a smaller count would leave the tightest operators
    // unread.
    static constexpr int kLevels = 10;
    static constexpr int kAboveOr = 3;  // the level just tighter than |

private:
    // One more level of nesting while it lives; past kMaxNesting the expression is refused.
    class Nesting {
    public:
        Nesting(int& depth, const Location& where) : depth_(depth) {
            if (++depth_ > kMaxNesting) throw RcError(where, "expression nested too deeply");
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    static bool OnLevel(const std::string& op, int level) {
        switch (level) {
            case 0: return op == "||";
            case 1: return op == "&&";
            case 2: return op == "|";
            case 3: return op == "^";
            case 4: return op == "&";
            case 5: return op == "==" || op == "!=";
            case 6: return op == "<" || op == ">" || op == "<=" || op == ">=";
            case 7: return op == "<<" || op == ">>";
            case 8: return op == "+" || op == "-";
            case 9: return op == "*" || op == "/" || op == "%";
            default: return false;
        }
    }

    // Both operands are already evaluated. Comparisons and logical operators give 1 or 0.
    static int64_t Apply(const std::string& op, int64_t a, int64_t b, const Location& where) {
        int64_t r = 0;
        if (op == "||") return (a != 0 || b != 0) ? 1 : 0;
        if (op == "&&") return (a != 0 && b != 0) ? 1 : 0;
        if (op == "==") return a == b ? 1 : 0;
        if (op == "!=") return a != b ? 1 : 0;
        if (op == "<") return a < b ? 1 : 0;
        if (op == ">") return a > b ? 1 : 0;
        if (op == "<=") return a <= b ? 1 : 0;
        if (op == ">=") return a >= b ? 1 : 0;
        if (op == "|") return a | b;
        if (op == "^") return a ^ b;
        if (op == "&") return a & b;
        if (op == "+" || op == "-" || op == "*") {
            CheckOverflow(op == "+"   ? __builtin_add_overflow(a, b, &r)
                          : op == "-" ? __builtin_sub_overflow(a, b, &r)
                                      : __builtin_mul_overflow(a, b, &r),
                          where);
            return r;
        }
        if (op == "/" || op == "%") {
            if (b == 0) throw RcError(where, "division by zero");
            // The one quotient that does not fit: the smallest number divided by -1.
            if (b == -1) {
                // The remainder by -1 is always 0. It is answered without dividing, because
                // INT64_MIN % -1 overflows in C++.
                if (op == "%") return 0;
                CheckOverflow(a == INT64_MIN, where);
            }
            return op == "/" ? a / b : a % b;
        }
        // The limit of 32 keeps the C++ shifts below defined, since they need a count under 64.
        if (b < 0 || b > 32) throw RcError(where, "shift by " + std::to_string(b));
        if (op == ">>") return a >> b;
        // Compares against the limits shifted back, so the test itself cannot overflow. For b = 32
        // the largest `a` is 2147483647.
        CheckOverflow(a > (INT64_MAX >> b) || a < (INT64_MIN >> b), where);
        // Shifts as unsigned so that the bits of a negative number move without signed overflow.
        return static_cast<int64_t>(static_cast<uint64_t>(a) << b);
    }

    TokenCursor& c_;
    int depth_ = 0;
};

}  // namespace

// Keeps a reference to `tokens`, so the list must outlive the cursor. `end` is used only for an
// empty list, which has no last token to point at.
TokenCursor::TokenCursor(const std::vector<Token>& tokens, Location end) : tokens_(tokens) {
    end_.kind = TokenKind::kEnd;
    end_.where = tokens.empty() ? std::move(end) : tokens.back().where;
}

const Token& TokenCursor::Peek(size_t ahead) const {
    return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : end_;
}

// At the end it returns the end token again and does not move, so reading too far is harmless to
// the position.
const Token& TokenCursor::Next() {
    const Token& t = Peek();
    if (pos_ < tokens_.size()) ++pos_;
    return t;
}

bool TokenCursor::AcceptPunct(std::string_view p) {
    if (!Peek().IsPunct(p)) return false;
    ++pos_;
    return true;
}

bool TokenCursor::AcceptKeyword(std::string_view keyword) {
    if (!Peek().IsKeyword(keyword)) return false;
    ++pos_;
    return true;
}

void TokenCursor::ExpectPunct(std::string_view p, std::string_view context) {
    const Token& t = Peek();
    if (t.IsPunct(p)) {
        ++pos_;
        return;
    }
    std::string found = t.kind == TokenKind::kEnd      ? "the end of the file"
                        : t.kind == TokenKind::kString ? "a text"
                                                       : "'" + t.text + "'";
    throw RcError(t.where, "expected '" + std::string(p) + "' " + std::string(context) + ", found " + found);
}

// A name does not count, although ParseExpression would report it as undefined. A cast is covered
// by its opening parenthesis.
bool StartsExpression(const Token& t) {
    return t.kind == TokenKind::kNumber || t.IsPunct("(") || t.IsPunct("-") || t.IsPunct("+") || t.IsPunct("~") ||
           t.IsPunct("!");
}

int64_t ParseExpression(TokenCursor& cursor) { return Evaluator(cursor).Binary(0); }

// Applies the terms from left to right, so their order matters. From 0x50000000, NOT 0x10000000 |
// 0x00800000 gives 0x40000000, then 0x40800000. Bits of a term above the low 32 are dropped.
uint32_t ParseStyle(TokenCursor& cursor, uint32_t start) {
    uint32_t style = start;
    do {
        const bool remove = cursor.AcceptKeyword("NOT");
        // Each term binds tighter than |, so that NOT applies to one term only.
        const auto bits = static_cast<uint32_t>(Evaluator(cursor).Binary(Evaluator::kAboveOr));
        style = remove ? style & ~bits : style | bits;
    } while (cursor.AcceptPunct("|"));
    return style;
}

// Accepts the signed and the unsigned 16-bit range together; a negative value keeps its bit
// pattern, so -1 becomes 65535.
uint16_t ToId16(int64_t value, const Location& where, std::string_view what) {
    if (value < -32768 || value > 65535)
        throw RcError(where, std::string(what) + " " + std::to_string(value) + " does not fit in 16 bits");
    return static_cast<uint16_t>(value);
}

int16_t ToSigned16(int64_t value, const Location& where, std::string_view what) {
    if (value < -32768 || value > 32767)
        throw RcError(where, std::string(what) + " " + std::to_string(value) + " is outside -32768..32767");
    return static_cast<int16_t>(value);
}

uint16_t ToUnsigned16(int64_t value, const Location& where, std::string_view what) {
    if (value < 0 || value > 65535)
        throw RcError(where, std::string(what) + " " + std::to_string(value) + " is outside 0..65535");
    return static_cast<uint16_t>(value);
}

}  // namespace rc
