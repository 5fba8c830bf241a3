// The headless display's script parser: any text parses into commands whose values lie in their ranges, or
// stops at a line that exists with a reason; and the same script with CR LF line endings parses alike.
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "w16/display/headless/script_parser.h"
#include "w16/display/screen_size.h"
#include "w16/kernel/cp932.h"

namespace w16::fuzz {
namespace {

using display::headless::Command;
using display::headless::ScriptError;

// Compares the line number along with the values, so a parser that counted CR LF as two line ends
// would be caught. A field added to Command has to be added here too, or a difference in it goes
// unnoticed.
bool SameCommand(const Command& a, const Command& b) {
    return a.kind == b.kind && a.line == b.line && a.ms == b.ms && a.vk == b.vk && a.modifiers == b.modifiers &&
           a.text == b.text && a.hasPosition == b.hasPosition && a.x == b.x && a.y == b.y && a.button == b.button &&
           a.command == b.command && a.path == b.path && a.monitors == b.monitors;
}

// Returns the first broken rule as text, or an empty string when the command keeps them all.
// `lines` is the script's line count as Check works it out.
std::string CommandFault(const Command& c, int lines) {
    using Kind = Command::Kind;
    if (c.line < 1 || c.line > lines) return "a command names line " + std::to_string(c.line);
    if (c.ms > display::headless::kMaxWaitMs) return "a wait is longer than the longest";
    if (c.x < 0 || c.y < 0 || c.x > display::headless::kMaxCoordinate || c.y > display::headless::kMaxCoordinate)
        return "a position lies outside the coordinates";
    if ((c.kind == Kind::Key || c.kind == Kind::KeyDown || c.kind == Kind::KeyUp) && c.vk == 0)
        return "a key command without a key";
    if (c.kind == Kind::Type) {
        if (c.text.empty()) return "a type command with nothing to type";
        // Steps by whole characters, because a trail byte can have a value in the lead byte range:
        // in 0x83 0x83 the second byte belongs to the first and must not be judged as a lead byte
        // of its own.
        for (size_t i = 0; i < c.text.size();) {
            const auto b = static_cast<uint8_t>(c.text[i]);
            const size_t n = cp932::CharBytes(c.text, i);
            if ((b < 0x20 && b != '\t') || b == 0x7F) return "a typed text holds a control byte";
            if (n == 1 && cp932::IsLeadByte(b)) return "a typed text holds half a character";
            i += n;
        }
    }
    if ((c.kind == Kind::Capture || c.kind == Kind::Windows) && c.path.empty()) return "a file command without a file";
    if (c.kind == Kind::Monitors && c.monitors.empty()) return "a monitors command without a monitor";
    for (const display::Rect& m : c.monitors) {
        // The right and bottom edges may equal kMaxScreenSide, so a monitor that fills the largest
        // screen passes.
        if (m.Empty() || m.left < 0 || m.top < 0 || m.right > display::kMaxScreenSide ||
            m.bottom > display::kMaxScreenSide)
            return "a monitor lies outside the largest screen or has no pixels";
    }
    return "";
}

std::string Check(std::string_view input) {
    int lines = 0;
    for (const char c : input) lines += c == '\n';
    // A last line without a line feed counts as well: "a\nb" has 2 lines, "a\n" has 1, and an
    // empty script has 0, so there any error or command is a fault.
    if (!input.empty() && input.back() != '\n') ++lines;
    std::vector<Command> commands;
    ScriptError error;
    const bool parsed = display::headless::ParseScript(input, commands, error);
    if (!parsed) {
        if (error.line < 1 || error.line > lines) return "an error names line " + std::to_string(error.line);
        if (error.message.empty()) return "an error without a reason";
    }
    int previous = 0;
    // Runs after a failed parse too: the commands left in the vector must then come from lines
    // before the error.
    for (const Command& c : commands) {
        if (std::string fault = CommandFault(c, lines); !fault.empty()) return fault;
        // Line numbers must rise strictly, so one line gives at most one command.
        if (c.line <= previous || (!parsed && c.line >= error.line)) return "the commands are out of line order";
        previous = c.line;
    }

    // With a CR already in the input, the rewriting below could turn CR LF into CR CR LF, which is
    // a different script.
    if (input.find('\r') != std::string_view::npos) return "";
    std::string crlf;
    for (const char c : input) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::vector<Command> again;
    ScriptError againError;
    // The equal sizes checked here keep the indexing of `commands` below within bounds.
    if (display::headless::ParseScript(crlf, again, againError) != parsed || again.size() != commands.size())
        return "the script parses otherwise with CR LF line endings";
    for (size_t i = 0; i < again.size(); ++i)
        if (!SameCommand(again[i], commands[i])) return "a command parses otherwise with CR LF line endings";
    if (!parsed && (againError.line != error.line || againError.message != error.message))
        return "an error reads otherwise with CR LF line endings";
    return "";
}

}  // namespace

const Registered kRegistered{"script", Check};

}  // namespace w16::fuzz
