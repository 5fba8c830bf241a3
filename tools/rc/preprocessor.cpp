/*
 * Turns a script and the files it includes into one list of tokens, with directives carried out
 * and macros expanded. ProcessFile strips comments, joins continued lines and sends each line to
 * Directive or, in an active group, through LexLine and Expand to the output; an #include calls
 * ProcessFile again one level deeper. Macros are shared by the files of a run, while the stack of
 * conditions belongs to one file. Files treated as headers add numeric macros and no tokens, and
 * much that stops a script is passed over in them.
 */
#include "preprocessor.h"

#include <cctype>
#include <filesystem>

#include "expression.h"

namespace rc {

namespace {

constexpr int kMaxIncludeDepth = 32;
// Macros that expand into macros can multiply a line's tokens beyond any memory; a script stops at this
// many, some hundred times what a large script holds.
constexpr size_t kMaxTokens = size_t{1} << 18;

// Included files with these endings, in lower case, are read for their definitions alone; any
// other included file is read as script text.
bool IsHeader(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".hh" || ext == ".hxx";
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Splits "name rest" at the first blank or '('.
std::pair<std::string, std::string> FirstWord(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
    // The rest keeps its leading blank, which lets Define tell NAME(x) from NAME (x).
    return {s.substr(0, i), s.substr(i)};
}

// Lines of a file with backslash-continued lines joined; each keeps the number of its first line.
std::vector<std::pair<int, std::string>> LogicalLines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    int number = 1;
    size_t pos = 0;
    std::string pending;
    int pendingLine = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (pending.empty() && pendingLine == 0) pendingLine = number;
        if (!line.empty() && line.back() == '\\') {
            line.pop_back();
            pending += line;
        } else {
            lines.emplace_back(pendingLine, pending + line);
            pending.clear();
            pendingLine = 0;
        }
        ++number;
        if (end == text.size()) break;
        pos = end + 1;
    }
    if (pendingLine != 0) lines.emplace_back(pendingLine, pending);
    return lines;
}

}  // namespace

Preprocessor::Preprocessor(FileSource& files, std::vector<std::string> includeDirs)
    : files_(files), include_dirs_(std::move(includeDirs)) {}

std::vector<Token> Preprocessor::Run(const std::string& path) {
    auto text = files_.Read(path);
    if (!text) throw RcError(path, 0, "cannot read the file");
    files_read_.push_back(path);
    std::vector<Token> out;
    ProcessFile(path, *text, false, 0, out);
    return out;
}

void Preprocessor::ProcessFile(const std::string& path, const std::string& rawText, bool header, int depth,
                               std::vector<Token>& out) {
    std::string_view text(rawText);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto file = std::make_shared<const std::string>(path);
    // Lines are numbered in the stripped text, so StripComments has to keep the line breaks for
    // messages to point at the right line.
    const std::string stripped = StripComments(text, path, header);
    std::vector<Conditional> conditions;
    for (const auto& [number, line] : LogicalLines(stripped)) {
        const Location where{file, number};
        const std::string trimmed = Trim(line);
        const bool active = conditions.empty() || conditions.back().active;
        if (!trimmed.empty() && trimmed[0] == '#') {
            // Directives are looked at in skipped groups too, so that a nested #if finds its own
            // #endif.
            Directive(Trim(std::string_view(trimmed).substr(1)), where, header, depth, conditions, out);
        } else if (active && !header && !trimmed.empty()) {
            std::set<std::string> expanding;
            Expand(LexLine(line, where), nullptr, expanding, out);
        }
    }
    if (!conditions.empty()) throw RcError(path, conditions.back().line, "#if without #endif");
}

void Preprocessor::Directive(const std::string& line, const Location& where, bool header, int depth,
                             std::vector<Conditional>& conditions, std::vector<Token>& out) {
    auto [name, restRaw] = FirstWord(line);
    const std::string rest = Trim(restRaw);
    const bool active = conditions.empty() || conditions.back().active;

    if (name == "ifdef" || name == "ifndef" || name == "if") {
        bool value = false;
        if (active) {
            if (name == "if") {
                value = Condition(rest, where, header);
            } else {
                const std::string macro = FirstWord(rest).first;
                if (macro.empty() && !header) throw RcError(where, "#" + name + " needs a name");
                value = macros_.count(macro) != 0;
                if (name == "ifndef") value = !value;
            }
        }
        // In a skipped group the condition is not evaluated, so a fault in it stops nothing; the
        // entry is pushed all the same, with parentActive false, to keep every branch of it off.
        conditions.push_back({active, active && value, active && value, false, where.line});
        return;
    }
    if (name == "elif" || name == "else" || name == "endif") {
        if (conditions.empty()) {
            if (header) return;
            throw RcError(where, "#" + name + " without #if");
        }
        Conditional& c = conditions.back();
        if (name == "endif") {
            conditions.pop_back();
            return;
        }
        if (c.sawElse) {
            if (header) return;
            throw RcError(where, "#" + name + " after #else");
        }
        if (name == "else") {
            c.sawElse = true;
            c.active = c.parentActive && !c.taken;
        } else {
            // After #if 0, an #elif 1 becomes active and sets taken, so a later #elif is not even
            // evaluated and #else stays off.
            c.active = c.parentActive && !c.taken && Condition(rest, where, header);
        }
        c.taken = c.taken || c.active;
        return;
    }
    if (!active) return;

    // The header test stands before #include and #undef, so a header pulls in no further files and
    // removes no macro.
    if (name == "define") {
        Define(rest, where, header);
    } else if (header) {
        // A header contributes its numeric definitions only.
    } else if (name == "include") {
        Include(rest, where, depth, out);
    } else if (name == "undef") {
        macros_.erase(FirstWord(rest).first);
    } else if (name == "pragma") {
        // Code-page and similar pragmas have no meaning here: the source is always UTF-8.
    } else {
        throw RcError(where, "unknown directive #" + name);
    }
}

void Preprocessor::Include(const std::string& rest, const Location& where, int depth, std::vector<Token>& out) {
    if (rest.size() < 2 || !((rest.front() == '"' && rest.find('"', 1) != std::string::npos) ||
                             (rest.front() == '<' && rest.find('>', 1) != std::string::npos)))
        throw RcError(where, "#include needs a \"file\" or <file>");
    const char close = rest.front() == '"' ? '"' : '>';
    const size_t end = rest.find(close, 1);
    if (!Trim(std::string_view(rest).substr(end + 1)).empty()) throw RcError(where, "text after the #include file");
    const std::string name = rest.substr(1, end - 1);
    // The script has depth 0. The limit ends the recursion of a file that includes itself.
    if (depth + 1 > kMaxIncludeDepth) throw RcError(where, "#include nested too deeply");
    auto found = SearchFile(files_, name, where.FileName(), include_dirs_);
    if (!found) throw RcError(where, "cannot find the included file '" + name + "'");
    files_read_.push_back(found->path);
    ProcessFile(found->path, found->bytes, IsHeader(found->path), depth + 1, out);
}

void Preprocessor::Define(const std::string& rest, const Location& where, bool header) {
    auto [name, body] = FirstWord(rest);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) {
        if (header) return;
        throw RcError(where, "#define needs a name");
    }
    if (!body.empty() && body[0] == '(') {
        if (header) return;
        throw RcError(where, "macros with parameters are not supported");
    }
    if (!header) {
        // The body is stored unexpanded, so names in it take the meaning they have where the macro
        // is used. An empty body still makes the name count as defined.
        macros_[name] = LexLine(body, where);
        return;
    }
    // A header's definition counts only as a number: its value is worked out now, from the definitions
    // known so far, and anything that is not a numeric expression (types, function-like helpers, empty
    // markers) is left out.
    try {
        std::vector<Token> expanded;
        std::set<std::string> expanding;
        Expand(LexLine(body, where), nullptr, expanding, expanded);
        // A name with an empty body is not recorded from a header, so defining an include guard
        // there does not make it count as defined.
        if (expanded.empty()) return;
        TokenCursor cursor(expanded, where);
        const int64_t value = ParseExpression(cursor);
        if (!cursor.AtEnd()) return;
        // One number replaces the whole body: after `#define W 2+3` in a header, `W*2` gives 5*2,
        // where a script's own macro would give 2+3*2. On a fault the assignment below is not
        // reached and an earlier value of the name stays.
        Token t;
        t.kind = TokenKind::kNumber;
        t.text = std::to_string(value);
        t.number = value;
        t.where = where;
        macros_[name] = {t};
    } catch (const RcError&) {
    }
}

bool Preprocessor::Condition(const std::string& rest, const Location& where, bool header) {
    if (header) {
        // A header's condition that is not understood here skips its group.
        try {
            return Condition(rest, where, false);
        } catch (const RcError&) {
            return false;
        }
    }
    const std::vector<Token> raw = LexLine(rest, where);
    // defined(NAME) and defined NAME are answered before any expansion.
    std::vector<Token> resolved;
    // After `#define W 100`, expanding first would turn defined(W) into defined(100). For `defined
    // ( W )` j moves from 1 to 4 and i is set to 3, so that the loop's ++i lands behind the
    // bracket.
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind == TokenKind::kName && raw[i].text == "defined") {
            size_t j = i + 1;
            const bool paren = j < raw.size() && raw[j].IsPunct("(");
            if (paren) ++j;
            if (j >= raw.size() || raw[j].kind != TokenKind::kName) throw RcError(where, "defined needs a name");
            Token t = raw[j];
            t.kind = TokenKind::kNumber;
            t.number = macros_.count(raw[j].text) ? 1 : 0;
            ++j;
            if (paren) {
                if (j >= raw.size() || !raw[j].IsPunct(")")) throw RcError(where, "defined( needs its ')'");
                ++j;
            }
            resolved.push_back(t);
            i = j - 1;
        } else {
            resolved.push_back(raw[i]);
        }
    }
    std::vector<Token> expanded;
    std::set<std::string> expanding;
    Expand(resolved, nullptr, expanding, expanded);
    // As in C, a name that is not defined counts as 0.
    for (Token& t : expanded) {
        if (t.kind == TokenKind::kName) {
            t.kind = TokenKind::kNumber;
            t.number = 0;
        }
    }
    if (expanded.empty()) throw RcError(where, "#if needs a condition");
    TokenCursor cursor(expanded, where);
    const int64_t value = ParseExpression(cursor);
    if (!cursor.AtEnd()) throw RcError(cursor.Peek().where, "unexpected '" + cursor.Peek().text + "' in #if");
    return value != 0;
}

// Replaces macro names by their bodies, depth first, and appends to `out`. `active` holds the
// macros being expanded: with A defined as B and B as A, A gives B, which gives A again, and that
// stays a plain name. `useSite` is null at the outermost call; inside a macro it is the place of
// the outermost use, and the tokens are given that place instead of the #define's line.
void Preprocessor::Expand(const std::vector<Token>& in, const Location* useSite, std::set<std::string>& active,
                          std::vector<Token>& out) const {
    for (const Token& t : in) {
        if (t.kind == TokenKind::kName && !active.count(t.text)) {
            auto it = macros_.find(t.text);
            if (it != macros_.end()) {
                active.insert(t.text);
                Expand(it->second, useSite ? useSite : &t.where, active, out);
                // Taken out again so that a second use beside this one, as in `W W`, is expanded
                // too.
                active.erase(t.text);
                continue;
            }
        }
        // The count covers all that has gathered in `out`, not one line; each token passes here,
        // so equality is enough.
        if (out.size() == kMaxTokens)
            throw RcError(useSite ? *useSite : t.where,
                          "the macros expand into more than " + std::to_string(kMaxTokens) + " tokens");
        out.push_back(t);
        if (useSite) out.back().where = *useSite;
    }
}

}  // namespace rc
