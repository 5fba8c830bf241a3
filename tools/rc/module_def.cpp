/*
 * Reads a module definition line by line into the module's name, description and exports. Words
 * splits a line, and its first word, in upper case, decides whether it opens a statement. A line
 * that opens none belongs to the section in force: under EXPORTS it goes to AddExport, in an
 * ignored section it is skipped, and outside both it is an error. Faults throw an RcError at their
 * line, except a missing module name, which is reported for the file as a whole.
 */
#include "module_def.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "cp932_text.h"
#include "error.h"

namespace rc {

namespace {

// Statements that take the rest of their line and mean nothing here.
constexpr const char* kIgnoredStatements[] = {"EXETYPE", "CODE",     "DATA",     "HEAPSIZE",  "STACKSIZE",
                                              "STUB",    "PROTMODE", "REALMODE", "APPLOADER", "VERSION"};
// Statements whose following lines, up to the next statement, mean nothing here.
constexpr const char* kIgnoredSections[] = {"IMPORTS", "SEGMENTS"};

// The lambda takes unsigned char because toupper is undefined for negative values, which bytes of
// UTF-8 text can be as plain char.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// '\r' counts as blank, so lines ending in CR LF split like those ending in LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Words of one line; a quoted text (single or double quotes, the quote doubled inside) is one word, kept
// with its quotes. A ';' outside quotes starts a comment.
std::vector<std::string> Words(std::string_view line, const Location& where) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == ';') break;
        if (line[i] == '\'' || line[i] == '"') {
            // Only the quote that opened the text can close it; the other kind is an ordinary
            // character inside. So 'it''s' becomes the word 'it's', with its outer quotes kept and
            // the doubled one already reduced.
            const char q = line[i];
            std::string word(1, q);
            size_t j = i + 1;
            for (;;) {
                if (j >= line.size()) throw RcError(where, "unterminated string");
                if (line[j] == q) {
                    if (j + 1 < line.size() && line[j + 1] == q) {
                        word += q;
                        j += 2;
                        continue;
                    }
                    break;
                }
                word += line[j++];
            }
            words.push_back(word + q);
            i = j + 1;
            continue;
        }
        // The character at `i` is no blank, ';' or quote, so the word has at least one character
        // and the outer loop advances. A quote also ends a bare word: NAME'x' gives two words.
        size_t j = i;
        while (j < line.size() && !IsBlank(line[j]) && line[j] != ';' && line[j] != '\'' && line[j] != '"') ++j;
        words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Looking at the first character is enough for a result of Words, which adds the closing quote
// itself.
bool IsQuoted(const std::string& w) { return w.size() >= 2 && (w[0] == '\'' || w[0] == '"'); }
std::string Unquote(const std::string& w) { return IsQuoted(w) ? w.substr(1, w.size() - 2) : w; }

// Expects the word in upper case; the comparison itself is exact.
bool IsStatement(const std::string& upper) {
    return upper == "NAME" || upper == "LIBRARY" || upper == "DESCRIPTION" || upper == "EXPORTS" ||
           std::find(std::begin(kIgnoredStatements), std::end(kIgnoredStatements), upper) !=
               std::end(kIgnoredStatements) ||
           std::find(std::begin(kIgnoredSections), std::end(kIgnoredSections), upper) != std::end(kIgnoredSections);
}

// Parses one export line and appends it to `def`. `words` must not be empty; both callers see to
// that.
void AddExport(ModuleDefinition& def, const std::vector<std::string>& words, const Location& where) {
    // name[=internal] @ordinal [RESIDENTNAME] [NODATA] [NONAME], the ordinal also as "@ 1".
    std::string name = words[0];
    // Only the exported name is kept: Draw=DrawImpl yields Draw.
    if (const size_t eq = name.find('='); eq != std::string::npos) name = name.substr(0, eq);
    if (name.empty() || IsQuoted(name)) throw RcError(where, "bad export name '" + words[0] + "'");
    std::string ordinal;
    size_t i = 1;
    // A lone "@" takes the next word as its number; otherwise the number is attached, as in "@12".
    if (i < words.size() && words[i] == "@" && i + 1 < words.size()) {
        ordinal = words[i + 1];
        i += 2;
    } else if (i < words.size() && words[i].size() > 1 && words[i][0] == '@') {
        ordinal = words[i].substr(1);
        ++i;
    } else {
        throw RcError(where, "export " + name + " has no @ordinal");
    }
    // The order matters: at most five characters, all digits, cannot overflow stoul or make it
    // throw. Leading zeros pass, so "00012" is 12.
    if (ordinal.empty() || ordinal.size() > 5 ||
        !std::all_of(ordinal.begin(), ordinal.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        std::stoul(ordinal) == 0 || std::stoul(ordinal) > 65535)
        throw RcError(where, "bad ordinal '@" + ordinal + "' of export " + name + ", must be 1..65535");
    // The words after the ordinal are checked, in any letter case, but not stored.
    for (; i < words.size(); ++i) {
        const std::string flag = Upper(words[i]);
        if (flag != "RESIDENTNAME" && flag != "NODATA" && flag != "NONAME" && flag != "PRIVATE")
            throw RcError(where, "unexpected '" + words[i] + "' after export " + name);
    }
    const auto value = static_cast<uint16_t>(std::stoul(ordinal));
    // Names are compared exactly, so Draw and DRAW are two exports. Neither a name nor an ordinal
    // may occur twice.
    for (const ModuleExport& e : def.exports) {
        if (e.name == name) throw RcError(where, "export " + name + " is listed twice");
        if (e.ordinal == value) throw RcError(where, "ordinal @" + ordinal + " is already given to " + e.name);
    }
    def.exports.push_back({name, value});
}

}  // namespace

ModuleDefinition ParseModuleDefinition(std::string_view text, const std::string& file) {
    // A byte order mark would otherwise stick to the first word and hide its keyword.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // One shared copy of the name serves the Location of every line.
    const auto fileName = std::make_shared<const std::string>(file);
    ModuleDefinition def;
    bool named = false;
    bool described = false;
    enum class Section { kNone, kExports, kIgnored } section = Section::kNone;
    int number = 0;
    size_t pos = 0;
    // With <=, an empty text or one ending in a newline gets a last, blank pass. After the final
    // line `pos` is one past the size, which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        const Location where{fileName, ++number};
        std::vector<std::string> words = Words(line, where);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::string keyword = Upper(words[0]);
        if (!IsStatement(keyword)) {
            if (section == Section::kExports)
                AddExport(def, words, where);
            else if (section == Section::kNone)
                throw RcError(where, "unknown statement '" + words[0] + "'");
            continue;
        }
        // Any statement closes the section above it, even one that is otherwise ignored: after
        // HEAPSIZE, further exports need a new EXPORTS line.
        section = Section::kNone;
        if (keyword == "NAME" || keyword == "LIBRARY") {
            if (named) throw RcError(where, "a second NAME or LIBRARY statement");
            if (words.size() < 2 || IsQuoted(words[1])) throw RcError(where, keyword + " needs the module's name");
            def.name = Utf8ToCp932(words[1], where);
            named = true;
            // Words after the name (WINDOWAPI, INITINSTANCE and the like) describe the old loader's modes.
        } else if (keyword == "DESCRIPTION") {
            if (described) throw RcError(where, "a second DESCRIPTION statement");
            // Exactly one quoted word may follow, so unquoted or additional text is refused.
            if (words.size() != 2 || !IsQuoted(words[1])) throw RcError(where, "DESCRIPTION needs one text in quotes");
            def.description = Utf8ToCp932(Unquote(words[1]), where);
            described = true;
        } else if (keyword == "EXPORTS") {
            section = Section::kExports;
            // The first export may stand on the keyword's own line, as in "EXPORTS Draw @1";
            // without the keyword the words have the form AddExport expects.
            words.erase(words.begin());
            if (!words.empty()) AddExport(def, words, where);
        } else if (std::find(std::begin(kIgnoredSections), std::end(kIgnoredSections), keyword) !=
                   std::end(kIgnoredSections)) {
            section = Section::kIgnored;
        }
    }
    // The name can stand anywhere in the file, so its absence is known only here. A description is
    // optional.
    if (!named) throw RcError(file, 0, "no NAME or LIBRARY statement");
    return def;
}

}  // namespace rc
