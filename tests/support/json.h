// Just enough of a JSON reader for the headless display's window dump: objects, arrays, texts, numbers,
// true, false and null. JsonReader::Read answers false for a malformed document.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// One value with all that lies under it. `kind` tells which member holds the value; the others
// keep their defaults.
struct Json {
    enum class Kind { Null, Bool, Number, Text, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    bool Has(const std::string& name) const { return fields.count(name) != 0; }
    // A missing field reads as null.
    const Json& operator[](const std::string& name) const {
        // One null shared by all missing fields: the reference stays valid, and a chain such as
        // v["a"]["b"] also ends in null.
        static const Json none;
        auto found = fields.find(name);
        return found == fields.end() ? none : found->second;
    }
    int Int() const { return (int)number; }
};

// A recursive descent in which at_ moves only forward. The text is a view, so the caller must keep
// its bytes alive while reading. After a false answer the value may be partly filled.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Only blanks may follow the value: "1 2" is refused although its first number was read.
    bool Read(Json& value) {
        if (!Value(value)) return false;
        Blanks();
        return at_ == text_.size();
    }

private:
    void Blanks() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            at_++;
    }
    // Skips blanks even when the character does not match, but consumes the character only on a
    // match, so callers can use it to test for an optional one.
    bool Take(char c) {
        Blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            at_++;
            return true;
        }
        return false;
    }
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // Appends to `out` up to the closing quote, which is consumed; a text that ends before its
    // quote answers false.
    bool Text(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size()) {
            char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            char e = text_[at_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    if (at_ + 4 > text_.size()) return false;
                    unsigned code = std::stoul(std::string(text_.substr(at_, 4)), nullptr, 16);
                    at_ += 4;
                    // The dump's texts are UTF-8; an escaped code point is written back as UTF-8.
                    if (code < 0x80) {
                        out += (char)code;
                    } else if (code < 0x800) {
                        // Two bytes, for example 0xE9: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives
                        // 0xA9.
                        out += (char)(0xC0 | (code >> 6));
                        out += (char)(0x80 | (code & 0x3F));
                    } else {
                        // Three bytes, for example 0x3042: the top 4 bits give 0xE3, the middle 6
                        // give 0x81 and the low 6 give 0x82.
                        out += (char)(0xE0 | (code >> 12));
                        out += (char)(0x80 | ((code >> 6) & 0x3F));
                        out += (char)(0x80 | (code & 0x3F));
                    }
                    break;
                }
                // The quote, the backslash and the slash stand for themselves.
                default: out += e; break;
            }
        }
        return false;
    }
    bool Value(Json& value) {
        Blanks();
        if (at_ >= text_.size()) return false;
        char c = text_[at_];
        if (c == '{') {
            at_++;
            value.kind = Json::Kind::Object;
            // The empty object needs its own test, because the loop below demands a member after
            // the brace and after each comma; {"a":1,} is therefore refused.
            if (Take('}')) return true;
            do {
                std::string name;
                Blanks();
                if (!Text(name) || !Take(':') || !Value(value.fields[name])) return false;
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            at_++;
            value.kind = Json::Kind::Array;
            if (Take(']')) return true;
            do {
                value.items.emplace_back();
                // The item is read in place. The reference holds during the recursion, since
                // nested values grow their own vectors and not this one.
                if (!Value(value.items.back())) return false;
            } while (Take(','));
            return Take(']');
        }
        if (c == '"') {
            value.kind = Json::Kind::Text;
            return Text(value.text);
        }
        if (Word("true")) {
            value.kind = Json::Kind::Bool;
            value.boolean = true;
            return true;
        }
        if (Word("false")) {
            value.kind = Json::Kind::Bool;
            return true;
        }
        // Nothing to set: a fresh Json is null already.
        if (Word("null")) return true;
        size_t used = 0;
        try {
            // std::stod takes the longest number at the start and throws when there is none, which
            // is how any other character ends as malformed. For "12.5," `used` is 4, and reading
            // goes on at the comma.
            value.number = std::stod(std::string(text_.substr(at_, 40)), &used);
        } catch (...) {
            return false;
        }
        value.kind = Json::Kind::Number;
        at_ += used;
        return true;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace support
