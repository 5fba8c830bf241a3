/*
 * Turns the text of an input script into a list of commands, stopping at the first line that does
 * not parse. ParseScript cuts the text into lines, skips blank ones and those starting with #, and
 * gives each other line a fresh Command and a LineParser. Parse picks the command by its first
 * word, has helpers check the arguments and store them in the Command, and sets the kind last. A
 * helper that fails leaves its message in error_, which ParseScript reports with the line number.
 */
#include "w16/display/headless/script_parser.h"

#include <w16/w16.h>

#include <charconv>
#include <cstring>

#include "w16/display/headless/keys.h"
#include "w16/display/screen_size.h"
#include "w16/kernel/cp932.h"

namespace w16::display::headless {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `word` is lowered, so `name` must be in lower case or it can never match.
bool Is(std::string_view word, const char* name) {
    if (word.size() != std::strlen(name)) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (Lower(word[i]) != name[i]) return false;
    }
    return true;
}

// The words are views into `line`, so they last only as long as the script text does. Blanks at
// the end of the line add no empty word.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

struct SysCommandName {
    const char* name;
    uint16_t command;
};

constexpr SysCommandName kSysCommands[] = {
    {"size", SC_SIZE},
    {"move", SC_MOVE},
    {"minimize", SC_MINIMIZE},
    {"maximize", SC_MAXIMIZE},
    {"nextwindow", SC_NEXTWINDOW},
    {"prevwindow", SC_PREVWINDOW},
    {"close", SC_CLOSE},
    {"vscroll", SC_VSCROLL},
    {"hscroll", SC_HSCROLL},
    {"mousemenu", SC_MOUSEMENU},
    {"keymenu", SC_KEYMENU},
    {"arrange", SC_ARRANGE},
    {"restore", SC_RESTORE},
    {"tasklist", SC_TASKLIST},
    {"screensave", SC_SCREENSAVE},
    {"hotkey", SC_HOTKEY},
};

// Parses one non-blank, non-comment line. Each check that fails sets `error_` and returns false.
class LineParser {
public:
    // `command` is filled in place and must outlive the parser. Its line number is set before
    // parsing starts.
    LineParser(std::string_view line, int number, Command& command)
        : line_(line), words_(SplitBlanks(line)), command_(command) {
        command_.line = number;
    }

    // The line must hold at least one word, which ParseScript ensures by skipping blank lines. In
    // each case the && chain checks the argument count first, so the helpers after it can index
    // words_ freely, and Set runs only when all before it succeeded.
    bool Parse() {
        const std::string_view word = words_[0];
        name_ = std::string(word);
        using Kind = Command::Kind;
        if (Is(word, "wait")) return Arguments(1) && Milliseconds(words_[1]) && Set(Kind::Wait);
        if (Is(word, "key")) return Arguments(1) && Chord(words_[1]) && Set(Kind::Key);
        if (Is(word, "keydown")) return Arguments(1) && Chord(words_[1]) && Set(Kind::KeyDown);
        if (Is(word, "keyup")) return Arguments(1) && Chord(words_[1]) && Set(Kind::KeyUp);
        if (Is(word, "type")) return Text() && Set(Kind::Type);
        if (Is(word, "move")) return Arguments(2) && Position(1) && Set(Kind::Move);
        if (Is(word, "click")) return Click() && Set(Kind::Click);
        if (Is(word, "down")) return Arguments(1) && ButtonName(words_[1]) && Set(Kind::ButtonDown);
        if (Is(word, "up")) return Arguments(1) && ButtonName(words_[1]) && Set(Kind::ButtonUp);
        if (Is(word, "deactivate")) return Arguments(0) && Set(Kind::Deactivate);
        if (Is(word, "activate")) return Arguments(0) && Set(Kind::Activate);
        if (Is(word, "syscommand")) return Arguments(1) && SysCommand(words_[1]) && Set(Kind::SysCommand);
        if (Is(word, "capture")) return Arguments(1) && Path() && Set(Kind::Capture);
        if (Is(word, "windows")) return Arguments(1) && Path() && Set(Kind::Windows);
        if (Is(word, "quit")) return Arguments(0) && Set(Kind::Quit);
        if (Is(word, "pause")) return Arguments(0) && Set(Kind::Pause);
        if (Is(word, "monitors")) return Monitors() && Set(Kind::Monitors);
        return Fail("unknown command '" + name_ + "'");
    }

    const std::string& error() const { return error_; }

private:
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool Set(Command::Kind kind) {
        command_.kind = kind;
        return true;
    }

    bool Arguments(size_t count) {
        // words_ holds the command word too, so this cannot wrap below zero.
        const size_t given = words_.size() - 1;
        if (given < count) {
            return Fail(name_ + ": expected " + std::to_string(count) + " argument" + (count == 1 ? "" : "s") +
                        ", got " + std::to_string(given));
        }
        // Arguments start at index 1, so the first one too many is at count + 1.
        if (given > count) return Fail(name_ + ": unexpected extra argument '" + std::string(words_[count + 1]) + "'");
        return true;
    }

    // A decimal number of at most `max`; no sign, no other characters.
    bool Number(std::string_view word, uint64_t max, const char* what, uint64_t& value) {
        const char* end = word.data() + word.size();
        const auto result = std::from_chars(word.data(), end, value);
        // All of the word must be used up: "12a" stops at the a and is refused. from_chars takes
        // no minus sign for an unsigned value, so "-5" fails as well.
        if (result.ec == std::errc() && result.ptr == end && value <= max) return true;
        // from_chars runs to the end of the digits even when the value overflows 64 bits, so a
        // word used up to its end is a number too large, either for the type or for `max`: "wait
        // 3000000000" comes here. An empty word also has ptr == end, hence the test before word[0]
        // is read.
        if (result.ptr == end && !word.empty() && word[0] >= '0' && word[0] <= '9') {
            return Fail(name_ + ": " + what + " " + std::string(word) + " is larger than " + std::to_string(max));
        }
        return Fail(name_ + ": " + what + " '" + std::string(word) + "' is not a whole number");
    }

    bool Milliseconds(std::string_view word) {
        uint64_t ms = 0;
        if (!Number(word, kMaxWaitMs, "milliseconds", ms)) return false;
        // The cast loses nothing, as kMaxWaitMs fits in 32 bits.
        command_.ms = static_cast<uint32_t>(ms);
        return true;
    }

    bool Position(size_t first) {
        uint64_t x = 0, y = 0;
        if (!Number(words_[first], kMaxCoordinate, "X", x) || !Number(words_[first + 1], kMaxCoordinate, "Y", y)) {
            return false;
        }
        command_.hasPosition = true;
        command_.x = static_cast<int>(x);
        command_.y = static_cast<int>(y);
        return true;
    }

    // NAME with any of the prefixes shift+, ctrl+, alt+.
    bool Chord(std::string_view chord) {
        std::string_view rest = chord;
        uint8_t modifiers = 0;
        // Each turn takes the text before the next plus as a modifier and then drops it with its
        // plus. "ctrl+shift+F4" sets kCtrl, then kShift, and leaves F4 in `rest`. The order of the
        // modifiers is free, and a repeated one changes nothing.
        for (size_t plus; (plus = rest.find('+')) != std::string_view::npos; rest.remove_prefix(plus + 1)) {
            const std::string_view prefix = rest.substr(0, plus);
            if (Is(prefix, "shift")) {
                modifiers |= kShift;
            } else if (Is(prefix, "ctrl")) {
                modifiers |= kCtrl;
            } else if (Is(prefix, "alt")) {
                modifiers |= kAlt;
            } else {
                return Fail(name_ + ": unknown modifier '" + std::string(prefix) + "+' in '" + std::string(chord) +
                            "' (shift+, ctrl+ and alt+ are known)");
            }
        }
        // A chord that ends in a plus, such as "shift+", gets here with nothing left.
        if (rest.empty()) return Fail(name_ + ": '" + std::string(chord) + "' names no key");
        const uint16_t vk = VirtualKeyByName(rest);
        if (vk == 0) return Fail(name_ + ": unknown key '" + std::string(rest) + "'");
        command_.vk = vk;
        command_.modifiers = modifiers;
        return true;
    }

    bool ButtonName(std::string_view word) {
        if (Is(word, "left")) {
            command_.button = Button::Left;
        } else if (Is(word, "right")) {
            command_.button = Button::Right;
        } else if (Is(word, "middle")) {
            command_.button = Button::Middle;
        } else {
            return Fail(name_ + ": unknown button '" + std::string(word) + "' (left, right or middle)");
        }
        return true;
    }

    // click [BUTTON] [X Y]
    bool Click() {
        const size_t given = words_.size() - 1;
        if (given > 3) return Fail(name_ + ": unexpected extra argument '" + std::string(words_[4]) + "'");
        size_t next = 1;
        // With two arguments, a button name first means that Y is missing. If the first word is no
        // button, ButtonName leaves a message in error_, but that does no harm: error_ is read
        // only after a failure, and a failing Position writes its own.
        if (given == 2 && ButtonName(words_[1])) return Fail(name_ + ": expected both X and Y after the button");
        if (given == 1 || given == 3) {
            if (!ButtonName(words_[1])) return false;
            // One or three arguments start with the button, so the coordinates begin one word
            // later.
            next = 2;
        }
        if (given >= 2) return Position(next);
        // With no coordinates hasPosition stays false, and with no arguments at all the button
        // stays at the Command's default, Left.
        return true;
    }

    bool SysCommand(std::string_view word) {
        for (const SysCommandName& known : kSysCommands) {
            if (Is(word, known.name)) {
                command_.command = known.command;
                return true;
            }
        }
        return Fail(name_ + ": unknown system command '" + std::string(word) + "'");
    }

    // monitors WxH+X+Y...: each monitor's size and place, all of them on a screen of at most kMaxScreenSide
    // each way.
    bool Monitors() {
        if (words_.size() < 2) return Fail(name_ + ": expected at least one monitor, as WxH+X+Y");
        for (size_t i = 1; i < words_.size(); ++i) {
            const std::string_view word = words_[i];
            // When there is no plus, plus + 1 wraps to 0 and the second search finds nothing
            // either; the test below refuses the word.
            const size_t x = word.find_first_of("xX"), plus = word.find('+'), second = word.find('+', plus + 1);
            if (x == std::string_view::npos || plus == std::string_view::npos || second == std::string_view::npos ||
                x > plus) {
                return Fail(name_ + ": '" + std::string(word) + "' is no monitor (WxH+X+Y, as 800x600+800+0)");
            }
            uint64_t w = 0, h = 0, left = 0, top = 0;
            if (!Number(word.substr(0, x), kMaxScreenSide, "width", w) ||
                !Number(word.substr(x + 1, plus - x - 1), kMaxScreenSide, "height", h) ||
                !Number(word.substr(plus + 1, second - plus - 1), kMaxScreenSide, "X", left) ||
                !Number(word.substr(second + 1), kMaxScreenSide, "Y", top)) {
                return false;
            }
            if (w == 0 || h == 0) return Fail(name_ + ": monitor " + std::string(word) + " has no pixels");
            // The sums are made in 64 bits from values already limited to kMaxScreenSide, so they
            // cannot overflow, and the casts below keep their value.
            if (left + w > kMaxScreenSide || top + h > kMaxScreenSide) {
                return Fail(name_ + ": monitor " + std::string(word) + " reaches past " +
                            std::to_string(kMaxScreenSide) + " pixels");
            }
            // The Rect holds edges, not a size: 800x600+800+0 becomes left 800, top 0, right 1600,
            // bottom 600. The order of the words is kept, since the first monitor is the primary
            // one.
            command_.monitors.push_back(Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + w),
                                             static_cast<int>(top + h)});
        }
        return true;
    }

    bool Path() {
        // The words were split at blanks, so a path cannot contain one.
        command_.path = std::string(words_[1]);
        return true;
    }

    // The rest of the line after the blank that follows the command word, converted to code page 932.
    bool Text() {
        // This works on the whole line rather than on words_, because splitting would lose the
        // blanks inside the text.
        const size_t start = line_.find_first_not_of(" \t");
        const size_t afterWord = line_.find_first_of(" \t", start);
        if (afterWord == std::string_view::npos || afterWord + 1 == line_.size()) {
            return Fail(name_ + ": expected the text to type");
        }
        // Just one blank is dropped, so further blanks after the command word are typed too.
        const std::string_view text = line_.substr(afterWord + 1);
        for (char c : text) {
            // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for
            // control characters without this cast.
            const auto b = static_cast<uint8_t>(c);
            if ((b < 0x20 && c != '\t') || b == 0x7F) {
                return Fail(name_ + ": the text holds control character " + std::to_string(b) + ", which no key types");
            }
        }
        // The converter turns each character it cannot convert into one '?', so a '?' that the text did not
        // have shows a character with no code page 932 form (or bytes that are not UTF-8).
        std::string bytes = cp932::FromUtf8(text);
        size_t marksBefore = 0, marksAfter = 0;
        for (char c : text) marksBefore += c == '?';
        for (char c : bytes) marksAfter += c == '?';
        // The converter leaves out the few characters it takes for marks of no form at all (the tag
        // characters): each character of the text must come out as one of the code page.
        size_t characters = 0, converted = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
        // characters. A kana of three UTF-8 bytes counts once here, and once below as a two-byte
        // character of code page 932.
        for (char c : text) characters += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
        for (size_t at = 0; at < bytes.size(); at += cp932::CharBytes(bytes, at)) ++converted;
        if (marksAfter != marksBefore || converted != characters) {
            return Fail(name_ + ": the text holds a character that has no code page 932 form or is not UTF-8");
        }
        command_.text = std::move(bytes);
        return true;
    }

    std::string_view line_;
    std::vector<std::string_view> words_;
    Command& command_;
    std::string name_;
    std::string error_;
};

}  // namespace

bool ParseScript(std::string_view text, std::vector<Command>& commands, ScriptError& error) {
    commands.clear();
    int number = 0;
    while (!text.empty()) {
        // Blank and comment lines are counted too, so the number matches the line in the script.
        ++number;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and keep the
        // loop from ending.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Scripts with CRLF line ends parse the same, and the carriage return does not end up in
        // typed text or a path.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const size_t first = line.find_first_not_of(" \t");
        // A # opens a comment only as the first character that is not blank; later in a line it is
        // an ordinary part of an argument or text.
        if (first == std::string_view::npos || line[first] == '#') continue;
        Command command;
        LineParser parser(line, number, command);
        if (!parser.Parse()) {
            error = {number, parser.error()};
            return false;
        }
        // Only a fully parsed command is added; one that failed halfway is dropped with its partly
        // filled fields.
        commands.push_back(std::move(command));
    }
    return true;
}

}  // namespace w16::display::headless
