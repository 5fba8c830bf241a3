/*
 * Runs script text through ParseScript and checks the commands or the error that come back.
 * Describe turns a parsed Command into one line of text, so the table of good lines can state the
 * expected kind and fields as a plain string. Bad lines are matched by line number and by a part
 * of the message. The remaining tests cover what takes more than one line: skipped comments and
 * blanks, line endings, line numbers, and what is left in the command list after an error.
 */
#include "w16/display/headless/script_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace w16::display::headless {
namespace {

// Prints the kind and only the fields that belong to it; a field left out here is not checked by
// the tests that compare this text.
std::string Describe(const Command& c) {
    using Kind = Command::Kind;
    // Indexed by the number behind c.button, so the order must follow the button enumerators. The
    // lookup happens for every kind, even Wait or Quit, so each command needs a button value from
    // 0 to 2.
    const char* buttons[] = {"left", "right", "middle"};
    const std::string button = buttons[static_cast<int>(c.button)];
    std::string at;
    // Stays empty without a position: "click" reads "Click left", while "click 3 4" reads "Click
    // left 3 4". The flag decides, not the values, so a click at 0 0 still shows its position.
    if (c.hasPosition) at.append(" ").append(std::to_string(c.x)).append(" ").append(std::to_string(c.y));
    // The key code in decimal, then the modifier bits: shift is 1, ctrl 2 and alt 4, so
    // alt+shift+TAB gives "9 m5".
    const std::string key = std::to_string(c.vk) + " m" + std::to_string(c.modifiers);
    switch (c.kind) {
        case Kind::Wait: return "Wait " + std::to_string(c.ms);
        case Kind::Key: return "Key " + key;
        case Kind::KeyDown: return "KeyDown " + key;
        case Kind::KeyUp: return "KeyUp " + key;
        // The brackets make leading and trailing blanks of the text visible in the comparison.
        case Kind::Type: return "Type [" + c.text + "]";
        case Kind::Move: return "Move" + at;
        case Kind::Click: return "Click " + button + at;
        case Kind::ButtonDown: return "ButtonDown " + button;
        case Kind::ButtonUp: return "ButtonUp " + button;
        case Kind::Deactivate: return "Deactivate";
        case Kind::Activate: return "Activate";
        case Kind::SysCommand: {
            char text[32];
            // At least four upper-case hex digits, as in "SysCommand F060". Even eight digits need
            // just 11 + 8 + 1 = 20 of the 32 bytes.
            std::snprintf(text, sizeof text, "SysCommand %04X", c.command);
            return text;
        }
        case Kind::Capture: return "Capture " + c.path;
        case Kind::Windows: return "Windows " + c.path;
        case Kind::Quit: return "Quit";
        case Kind::Pause: return "Pause";
        case Kind::Monitors: {
            std::string text = "Monitors";
            // Prints edges, not sizes: 1024X768+800+0 becomes 800,0-1824,768, since right is 800 +
            // 1024. Right and bottom lie one past the last pixel.
            for (const Rect& m : c.monitors) {
                // Appended piece by piece: GCC 12 takes a text joined with + here for an overlapping copy.
                text += ' ';
                text += std::to_string(m.left);
                text += ',';
                text += std::to_string(m.top);
                text += '-';
                text += std::to_string(m.right);
                text += ',';
                text += std::to_string(m.bottom);
            }
            return text;
        }
    }
    // The switch has no default, so a compiler that warns about enums can point to a kind without
    // a case. A value outside the list ends here and matches no expected text.
    return "?";
}

struct GoodLine {
    const char* line;
    const char* command;
};

TEST(ScriptParser, EachCommandParses) {
    // Names and the x of a size are taken in either case. A modifier given twice counts once:
    // Ctrl+Shift+ctrl+esc is 2 and 1, m3. A modifier name on its own is a key, so ALT gives 18
    // with no modifier bits. After "type" one blank separates and the rest is text, including a
    // second blank or a #. The text arrives as UTF-8 and is kept in code page 932.
    const GoodLine cases[] = {
        {"wait 250", "Wait 250"},
        {"WAIT 0", "Wait 0"},
        {"wait 2147483647", "Wait 2147483647"},
        {"  wait 5  ", "Wait 5"},
        {"key a", "Key 65 m0"},
        {"key 7", "Key 55 m0"},
        {"key alt+shift+TAB", "Key 9 m5"},
        {"key Ctrl+Shift+ctrl+esc", "Key 27 m3"},
        {"keydown ctrl+F12", "KeyDown 123 m2"},
        {"keyup ENTER", "KeyUp 13 m0"},
        {"key PAGEDOWN", "Key 34 m0"},
        {"key prior", "Key 33 m0"},
        {"key BACKSPACE", "Key 8 m0"},
        {"key ALT", "Key 18 m0"},
        {"key F1", "Key 112 m0"},
        {"type Hi there", "Type [Hi there]"},
        {"type  two blanks", "Type [ two blanks]"},
        {"type a#b?", "Type [a#b?]"},
        {"type \xE3\x82\xBD", "Type [\x83\x5C]"},  // a trail byte that looks like a backslash
        {"type \xEF\xBD\xB1", "Type [\xB1]"},      // half-width katakana: one byte
        {"move 10 20", "Move 10 20"},
        {"click", "Click left"},
        {"click right", "Click right"},
        {"click 3 4", "Click left 3 4"},
        {"click middle 0 0", "Click middle 0 0"},
        {"down right", "ButtonDown right"},
        {"up middle", "ButtonUp middle"},
        {"deactivate", "Deactivate"},
        {"activate", "Activate"},
        {"syscommand close", "SysCommand F060"},
        {"syscommand TASKLIST", "SysCommand F130"},
        {"syscommand hotkey", "SysCommand F150"},
        {"capture shots/a.bmp", "Capture shots/a.bmp"},
        {"windows tree.json", "Windows tree.json"},
        {"quit", "Quit"},
        {"PAUSE", "Pause"},
        {"monitors 800x600+0+0 1024X768+800+0", "Monitors 0,0-800,600 800,0-1824,768"},
        {"monitors 8192x1+0+8191", "Monitors 0,8191-8192,8192"},
    };
    for (const GoodLine& c : cases) {
        // New for each line, so the single command counted below can only come from this line.
        std::vector<Command> commands;
        ScriptError error;
        ASSERT_TRUE(ParseScript(c.line, commands, error)) << c.line << ": " << error.message;
        // An ASSERT, because commands[0] below must not be read from an empty list.
        ASSERT_EQ(commands.size(), 1u) << c.line;
        EXPECT_EQ(Describe(commands[0]), c.command) << c.line;
    }
}

struct BadLine {
    const char* line;
    const char* message;  // part of what the error says
};

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    // Whole numbers take no sign and no unit. A lone argument of click is read as the button, so
    // "click 3" names an unknown button, while "click 1 left" is read as a position and fails at
    // Y. Function keys run from F1 to F12 without a leading zero. A monitor must end within 8192
    // pixels: 800x600+7400+0 would end at 8200.
    const BadLine cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait: expected 1 argument, got 0"},
        {"wait 5 6", "wait: unexpected extra argument '6'"},
        {"wait abc", "milliseconds 'abc' is not a whole number"},
        {"wait -5", "is not a whole number"},
        {"wait 5ms", "is not a whole number"},
        {"wait 2147483648", "larger than 2147483647"},
        {"wait 99999999999999999999999", "larger than"},
        {"key FOO", "unknown key 'FOO'"},
        {"key meta+A", "unknown modifier 'meta+'"},
        {"key shift+", "names no key"},
        {"key F13", "unknown key"},
        {"key F0", "unknown key"},
        {"key F01", "unknown key"},
        {"key", "expected 1 argument"},
        {"keydown a b", "extra argument 'b'"},
        {"move 1", "move: expected 2 arguments, got 1"},
        {"move 1 y", "Y 'y' is not a whole number"},
        {"move 40000 1", "larger than 32767"},
        {"click 3", "unknown button '3'"},
        {"click left 1 2 3", "extra argument '3'"},
        {"click left 1", "expected both X and Y after the button"},
        {"click 1 left", "Y 'left' is not a whole number"},
        {"down", "expected 1 argument"},
        {"down top", "unknown button 'top'"},
        {"syscommand FLY", "unknown system command 'FLY'"},
        {"type", "expected the text"},
        {"type ", "expected the text"},
        {"type a\x01z", "control character 1"},
        {"type \xF0\x9F\x98\x80", "no code page 932 form"},   // an emoji
        {"type \xFF", "no code page 932 form"},               // not UTF-8
        {"type a\xF3\xA0\x81\xA0", "no code page 932 form"},  // a tag character, which converts to nothing
        {"activate now", "extra argument 'now'"},
        {"quit 1", "extra argument"},
        {"pause 10", "extra argument"},
        {"capture", "expected 1 argument"},
        {"windows a b", "extra argument 'b'"},
        {"monitors", "expected at least one monitor"},
        {"monitors 800x600", "'800x600' is no monitor"},
        {"monitors 800+600x0+0", "is no monitor"},
        {"monitors 800x600+-1+0", "X '-1' is not a whole number"},
        {"monitors 0x600+0+0", "has no pixels"},
        {"monitors 800x600+7400+0", "reaches past 8192 pixels"},
        {"monitors 9000x600+0+0", "width 9000 is larger than 8192"},
    };
    for (const BadLine& c : cases) {
        std::vector<Command> commands;
        ScriptError error;
        ASSERT_FALSE(ParseScript(c.line, commands, error)) << c.line;
        // Lines count from 1, and each case is a single line.
        EXPECT_EQ(error.line, 1) << c.line;
        // Searches for a part, so a case can leave out the command name or the end of the message.
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.line << " -> " << error.message;
    }
}

TEST(ScriptParser, CommentsBlankLinesAndLineEndings) {
    const std::string script =
        "# a comment\r\n"
        "\r\n"
        "wait 10\r\n"
        "   # indented comment\n"
        "type a \r\n"
        "\t\n"
        "quit";  // no newline at the end
    std::vector<Command> commands;
    ScriptError error;
    ASSERT_TRUE(ParseScript(script, commands, error)) << error.message;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(Describe(commands[0]), "Wait 10");
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(Describe(commands[1]), "Type [a ]");  // the carriage return goes, the trailing blank stays
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(commands[2].line, 7);
}

TEST(ScriptParser, ErrorNamesTheLineAndStopsThere) {
    std::vector<Command> commands;
    ScriptError error;
    ASSERT_FALSE(ParseScript("wait 1\n# note\n\nkey A\nkey NOPE\nwait 2\nbogus\n", commands, error));
    EXPECT_EQ(error.line, 5);
    EXPECT_EQ(commands.size(), 2u);
}

// A script without commands is a success, not an error. Both parses use the same list, so the last
// check covers the two of them.
TEST(ScriptParser, EmptyScriptHasNoCommands) {
    std::vector<Command> commands;
    ScriptError error;
    EXPECT_TRUE(ParseScript("", commands, error));
    EXPECT_TRUE(ParseScript("\n\n# only comments\n", commands, error));
    EXPECT_TRUE(commands.empty());
}

}  // namespace
}  // namespace w16::display::headless
