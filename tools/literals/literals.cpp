#include "literals.h"

#include <cstdio>
#include <memory>

#include "cp932_text.h"
#include "error.h"

namespace literals {

namespace {

bool IdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The prefixes after which a quote opens a literal that is not narrow text in the execution character set, or
// is raw.
bool Prefix(std::string_view word, bool& raw, bool& narrow) {
    raw = !word.empty() && word.back() == 'R';
    if (raw) word.remove_suffix(1);
    narrow = word.empty();
    return word.empty() || word == "u8" || word == "u" || word == "U" || word == "L";
}

class Rewriter {
public:
    Rewriter(std::string_view source, const std::string& fileName)
        : s_(source), file_(std::make_shared<const std::string>(fileName)) {}

    std::string Run() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '/' && Next() == '/') {
                Copy(s_.find('\n', i_));
            } else if (c == '/' && Next() == '*') {
                const size_t end = s_.find("*/", i_ + 2);
                Copy(end == std::string_view::npos ? end : end + 2);
            } else if (c == '"' || c == '\'') {
                Quoted(c, true);
            } else if (Digit(c) || (c == '.' && Digit(Next()))) {
                Number();
            } else if (IdentifierChar(c)) {
                Word();
            } else {
                Copy(i_ + 1);
            }
        }
        return out_;
    }

private:
    char Next() const { return i_ + 1 < s_.size() ? s_[i_ + 1] : '\0'; }

    int Line() const {
        int line = 1;
        for (size_t k = 0; k < i_ && k < s_.size(); ++k) line += s_[k] == '\n';
        return line;
    }

    [[noreturn]] void Fail(const std::string& message) const {
        throw rc::RcError(rc::Location{file_, Line()}, message);
    }

    // Copies the source up to `end` (npos: to its end) as it is.
    void Copy(size_t end) {
        if (end == std::string_view::npos) end = s_.size();
        out_.append(s_.substr(i_, end - i_));
        i_ = end;
    }

    // A pp-number: digits, letters, dots, digit separators, and a sign after an exponent. A quote inside it
    // separates digits and opens no character literal.
    void Number() {
        size_t k = i_ + 1;
        while (k < s_.size()) {
            const char c = s_[k];
            const char before = s_[k - 1];
            if (IdentifierChar(c) || c == '.') {
                ++k;
            } else if (c == '\'' && k + 1 < s_.size() && IdentifierChar(s_[k + 1])) {
                k += 2;
            } else if ((c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P')) {
                ++k;
            } else {
                break;
            }
        }
        Copy(k);
    }

    void Word() {
        size_t k = i_;
        while (k < s_.size() && IdentifierChar(s_[k])) ++k;
        const std::string_view word = s_.substr(i_, k - i_);
        bool raw = false;
        bool narrow = false;
        if (k < s_.size() && (s_[k] == '"' || (s_[k] == '\'' && !word.empty() && word.back() != 'R')) &&
            Prefix(word, raw, narrow) && !word.empty()) {
            Copy(k);
            if (raw) {
                Raw(narrow);
            } else {
                Quoted(s_[i_], false);
            }
            return;
        }
        Copy(k);
    }

    // A raw literal R"delim( ... )delim": no escape can stand in it, so narrow text in it must be ASCII.
    void Raw(bool narrow) {
        const size_t open = s_.find('(', i_);
        if (open == std::string_view::npos) Fail("a raw literal without its opening parenthesis");
        // Built a piece at a time: GCC 12 takes a literal joined to a string for an overlapping copy.
        std::string close(1, ')');
        close.append(s_.substr(i_ + 1, open - i_ - 1));
        close += '"';
        const size_t end = s_.find(close, open);
        if (end == std::string_view::npos) Fail("a raw literal left open");
        if (narrow) {
            for (size_t k = open; k < end; ++k)
                if (static_cast<unsigned char>(s_[k]) >= 0x80) Fail("a raw literal holds text beyond ASCII");
        }
        Copy(end + close.size());
    }

    // A quoted literal from its opening quote: narrow ones have each run of text beyond ASCII converted.
    void Quoted(char quote, bool narrow) {
        out_ += quote;
        ++i_;
        std::string run;
        const auto flush = [&] {
            if (run.empty()) return;
            for (const char byte : rc::Utf8ToCp932(run, rc::Location{file_, Line()})) {
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(byte));
                out_ += escape;
            }
            run.clear();
        };
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n') Fail("a literal left open at the end of its line");
            if (narrow && static_cast<unsigned char>(c) >= 0x80) {
                run += c;
                ++i_;
                continue;
            }
            flush();
            if (c == '\\' && i_ + 1 < s_.size()) {
                out_.append(s_.substr(i_, 2));
                i_ += 2;
                continue;
            }
            out_ += c;
            ++i_;
            if (c == quote) return;
        }
        Fail("a literal left open at the end of the file");
    }

    std::string_view s_;
    std::shared_ptr<const std::string> file_;
    size_t i_ = 0;
    std::string out_;
};

}  // namespace

std::string Rewrite(std::string_view source, const std::string& fileName) { return Rewriter(source, fileName).Run(); }

}  // namespace literals
