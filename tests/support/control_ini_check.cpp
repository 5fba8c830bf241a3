/*
 * Checks the bytes of a profile line by line against a fixed table that maps section names to
 * their keys and each key to a function that accepts or refuses its value. The table's Japanese
 * names are converted to code page 932 first, so that they compare as raw bytes with the file. One
 * pass carries the current section's keys, the names seen so far and whether the section is passed
 * over. A problem is noted with its line number and the pass goes on, so one bad line does not
 * hide a later one.
 */
#include "control_ini_check.h"

#include <iconv.h>

#include <algorithm>
#include <map>
#include <set>

namespace support {

// All or nothing: a converter that cannot be opened, or a text that cannot be converted whole,
// gives an empty string.
std::string ToCp932(const std::string& utf8) {
    const iconv_t convert = iconv_open("CP932", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) return {};
    std::string in = utf8;
    // A character takes at least one byte in UTF-8 and at most two in code page 932, so twice the
    // input is enough; the spare bytes keep the buffer from being empty.
    std::string out(in.size() * 2 + 4, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t fromLeft = in.size();
    size_t toLeft = out.size();
    const size_t done = iconv(convert, &from, &fromLeft, &to, &toLeft);
    iconv_close(convert);
    if (done == static_cast<size_t>(-1)) return {};
    // toLeft counts the unused bytes: four katakana are 12 bytes in, 28 reserved, 20 left over, so
    // 8 stay.
    out.resize(out.size() - toLeft);
    return out;
}

namespace {

// The gap from 0xA0 to 0xDF is left out because the half-width katakana there are single bytes.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// The decimal text of a 16-bit number, as the dialogs write it: digits only, no leading zero.
bool IsNumber(const std::string& v, long low, long high) {
    // Five digits keep std::stol far from overflow. "0" passes, "07" and "" fail here, and "70000"
    // gets through to be stopped by the range.
    if (v.empty() || v.size() > 5 || (v.size() > 1 && v[0] == '0')) return false;
    if (!std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const long n = std::stol(v);
    return n >= low && n <= high;
}

bool IsMessage(const std::string& v) {
    if (v.size() > 79) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(v[i]);
        if (IsLeadByte(b)) {
            if (i + 1 >= v.size() || !IsTrailByte(static_cast<unsigned char>(v[i + 1]))) return false;
            // The trail byte must be skipped with its lead, for it may have a value that is
            // refused alone: 0x83 0x80 is one character, but a single 0x80 fails.
            ++i;
        } else if (b < 0x20 || b == 0x7F || b == 0x80 || b == 0xA0 || b >= 0xFD) {
            return false;
        }
    }
    return true;
}

// The bytes that the password's encoding gives: no control character, blank, "=", "[" or "]", and none of
// 0x7F to 0x90 or 0x93 to 0x9F.
bool IsStoredPassword(const std::string& v) {
    if (v.size() > 20) return false;
    for (unsigned char b : v) {
        if (b <= 0x20 || b == '=' || b == '[' || b == ']') return false;
        if ((b >= 0x7F && b <= 0x90) || (b >= 0x93 && b <= 0x9F)) return false;
    }
    return true;
}

using Check = bool (*)(const std::string&);

// The lambdas capture nothing, which is what lets them be stored as plain function pointers beside
// IsMessage and IsStoredPassword.
struct Known {
    std::map<std::string, std::map<std::string, Check>> sections;
    Known() {
        const Check number = [](const std::string& v) { return IsNumber(v, 0, 65535); };
        const Check flag = [](const std::string& v) { return v == "0" || v == "1"; };
        const Check count = [](const std::string& v) { return IsNumber(v, 3, 20); };
        sections["ScreenSaver.Tovara"] = {{ToCp932("スピード"), number},
                                          {ToCp932("x速度"), number},
                                          {ToCp932("伝言機能"), flag},
                                          {ToCp932("伝言文"), IsMessage},
                                          {"PWProtected", flag}};
        sections["ScreenSaver.Kunura"] = {{ToCp932("スピード"), number},
                                          {ToCp932("y速度"), number},
                                          {ToCp932("あたまかず"), count},
                                          {"PWProtected", flag}};
        sections[ToCp932("スクリーン セーバー")] = {{ToCp932("パスワード"), IsStoredPassword}};
    }
};

}  // namespace

std::vector<std::string> ControlIniProblems(const std::string& bytes, const std::vector<std::string>& otherSections) {
    static const Known known;
    std::vector<std::string> problems;
    if (!bytes.empty() && bytes.back() != '\n') problems.push_back("the last line has no line end");
    std::set<std::string> sectionsSeen;
    std::set<std::string> keysSeen;
    // Null before the first section and in an unknown one, so a key line there is reported rather
    // than looked up.
    const std::map<std::string, Check>* keys = nullptr;
    bool other = false;
    size_t lineNumber = 0;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(lineNumber) + " (" + line + "): ";
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const std::string name = line.substr(1, line.find(']') - 1);
            if (line.back() != ']') problems.push_back(where + "a section line that does not end with ]");
            if (!sectionsSeen.insert(name).second) problems.push_back(where + "the section again");
            // Keys are unique only within a section: PWProtected belongs to two of them.
            keysSeen.clear();
            other = std::find(otherSections.begin(), otherSections.end(), name) != otherSections.end();
            const auto found = known.sections.find(name);
            keys = found == known.sections.end() ? nullptr : &found->second;
            if (!keys && !other) problems.push_back(where + "a section that no dialog writes");
            continue;
        }
        // Stands after the section test, so that the next section line ends the passing over.
        if (other) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || !keys) {
            problems.push_back(where + "not a key of a section that the dialogs write");
            continue;
        }
        const std::string key = line.substr(0, equals);
        // Split at the first "=", so a message may hold more of them: "k=a=b" has the value "a=b".
        const std::string value = line.substr(equals + 1);
        const auto check = keys->find(key);
        if (check == keys->end()) {
            problems.push_back(where + "a key that no dialog writes");
        } else {
            if (!keysSeen.insert(key).second) problems.push_back(where + "the key again in its section");
            if (!check->second(value)) problems.push_back(where + "a value that the dialog cannot write");
        }
    }
    return problems;
}

}  // namespace support
