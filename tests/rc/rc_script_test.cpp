// Resource scripts compiled from memory: texts and their code page 932 bytes, bitmaps and icons, dialog
// templates with the default styles of each control form, and the preprocessor.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "rc_test_support.h"

namespace {

using rctest::Bytes;
using rctest::CompileFiles;
using rctest::CompileScript;

// Compiles resource scripts held in memory and inspects what comes out: the bytes of strings,
// bitmaps and icons, the decoded dialog templates, and the generated C++ source. Most tests run a
// table of cases in which a small piece of script is put into a fixed frame, compiled with
// CompileScript or CompileFiles, and read back through Bytes or ReadDialog. Resources are expected
// in the order in which the script defines them, so the tests pick them by index. This helper is
// the frame for the string cases and puts the literal between quotes as it is, so the caller has
// to write the escapes in script form.
std::string StringTableWith(const std::string& literal) {
    return "STRINGTABLE\nBEGIN\n    1, \"" + literal + "\"\nEND\n";
}

// The expected bytes are a std::string built with a length where needed, since a text may contain
// a NUL: \0 at the end of a literal is a byte of the string.
struct TextCase {
    const char* literal;  // as written between the quotes in the script
    std::string bytes;    // code page 932 in the program
};

TEST(RcStrings, TextsBecomeCodePage932Bytes) {
    // In the script, \x takes exactly two digits, so \x1e1 is the byte 0x1E and the letter 1. A
    // C++ literal would take every hex digit that follows, which is why some expected texts are
    // split in two after an escape. Octal escapes take up to three digits: \101 is 65, the letter
    // A.
    const TextCase cases[] = {
        {"PWProtected", "PWProtected"},
        {"スクリーン セーバー", "\x83\x58\x83\x4E\x83\x8A\x81\x5B\x83\x93\x20\x83\x5A\x81\x5B\x83\x6F\x81\x5B"},
        // Fullwidth tilde and wave dash are both the code page's wave dash.
        {" (3～20) にん", std::string(" (3\x81\x60"
                                      "20) \x82\xC9\x82\xF1")},
        {" (3〜20)",
         " (3\x81\x60"
         "20)"},
        // The ideographic full stop and the ASCII one both stay.
        {"でした。.\\n\\n", "\x82\xC5\x82\xB5\x82\xBD\x81\x42.\n\n"},
        // Hex escapes are bytes, untouched by the conversion, even above 0x7F.
        {"(\\x1eO\\x1fｷ):", "(\x1EO\x1F\xB7):"},
        {"\\x81\\x60\\xB7", "\x81\x60\xB7"},
        {"\\x1e1",
         "\x1E"
         "1"},
        {"a\\tb\\\\c\\\"d\"\"e\\r", "a\tb\\c\"d\"e\r"},
        {"\\101\\7\\0", std::string("A\x07\0", 3)},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.literal);
        const auto program = CompileScript(StringTableWith(c.literal));
        ASSERT_EQ(program.resources.size(), 1u);
        // Types are the numbers Windows gives them: 2 bitmap, 3 icon, 5 dialog, 6 string.
        EXPECT_EQ(program.resources[0].type, 6);
        EXPECT_EQ(Bytes(program.resources[0]), c.bytes);
    }
}

TEST(RcStrings, TablesInBothBracketFormsWithOptionsAndDefinedIds) {
    // The comma between id and text may be left out, options may stand before BEGIN, and braces
    // replace BEGIN and END. An id may be an expression: IDS_FIRST + 1 is 1001. The second table
    // uses 0 and 65535, the two ends of the range.
    const auto program = CompileScript(
        "#define IDS_FIRST 1000\n"
        "STRINGTABLE DISCARDABLE LANGUAGE 0x11, 1\n"
        "BEGIN\n"
        "    IDS_FIRST, \"PWProtected\"\n"
        "    IDS_FIRST + 1 \"control.ini\"\n"
        "END\n"
        "STRINGTABLE { 0, \"zero\" 65535, \"last\" }\n");
    // Two tables with two strings each give four resources; a table is not a resource of its own.
    ASSERT_EQ(program.resources.size(), 4u);
    const uint16_t ids[] = {1000, 1001, 0, 65535};
    const char* texts[] = {"PWProtected", "control.ini", "zero", "last"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(program.resources[i].name.numbered);
        EXPECT_EQ(program.resources[i].name.id, ids[i]);
        EXPECT_EQ(Bytes(program.resources[i]), texts[i]);
    }
}

TEST(RcStrings, TheHostTextsOfBothLongMessages) {
    const auto program = CompileScript(
        "STRINGTABLE\nBEGIN\n"
        "1006, \"古いパスワードが正しくありませんでした。.\\n\\n正しいパスワードを入力してください。\"\n"
        "1008, \"ヘルプを起動するのに必要なメモリが足りません。.\\n\\nいくつかのWindowsアプリケーションを終了して、"
        "やり直してください。\"\n"
        "END\n");
    ASSERT_EQ(program.resources.size(), 2u);
    for (const auto& r : program.resources) {
        const std::string bytes = Bytes(r);
        SCOPED_TRACE(r.name.id);
        // "。." then two line feeds, each exactly once; "。" is 0x81 0x42.
        EXPECT_EQ(bytes.find("\x81\x42.\n\n"), bytes.rfind("\x81\x42.\n\n"));
        // Needed besides the comparison above: if the sequence were missing, find and rfind would
        // both give npos and compare equal.
        EXPECT_NE(bytes.find("\x81\x42.\n\n"), std::string::npos);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x81\x42");
    }
    // The same 79 bytes that LoadString returns for this message at run time.
    EXPECT_EQ(program.resources[0].data.size(), 79u);
}

TEST(RcFiles, BitmapKeepsTheFileWithoutItsFileHeader) {
    // Up to 8 bits a pixel a colour table stands between header and pixels, and at 24 bits there
    // is none; in both forms everything after the file header must be kept.
    for (int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const std::string bmp = rctest::MakeBmp(48, 3, bits);
        // The same file is used under a name and under a number. MOVEABLE and DISCARDABLE are
        // accepted before the file name and leave the bytes unchanged.
        const auto program = CompileFiles({{"app.rc",
                                            "TOVARA1_DIB BITMAP \"art/t1.bmp\"\n"
                                            "7 BITMAP MOVEABLE DISCARDABLE \"art/t1.bmp\"\n"},
                                           {"art/t1.bmp", bmp},
                                           {"app.def", "NAME APP\n"}});
        ASSERT_EQ(program.resources.size(), 2u);
        EXPECT_EQ(program.resources[0].type, 2);
        EXPECT_FALSE(program.resources[0].name.numbered);
        EXPECT_EQ(program.resources[0].name.text, "TOVARA1_DIB");
        // The first 14 bytes are the file header; the resource starts with the information header.
        EXPECT_EQ(Bytes(program.resources[0]), bmp.substr(14));
        EXPECT_TRUE(program.resources[1].name.numbered);
        EXPECT_EQ(program.resources[1].name.id, 7);
    }
}

TEST(RcFiles, IconKeepsItsOneImage) {
    const std::string ico = rctest::MakeIco(32);
    const auto program =
        CompileFiles({{"app.rc", "100 ICON \"icon.ico\"\n"}, {"icon.ico", ico}, {"app.def", "NAME APP\n"}});
    ASSERT_EQ(program.resources.size(), 1u);
    EXPECT_EQ(program.resources[0].type, 3);
    EXPECT_EQ(program.resources[0].name.id, 100);
    // Information header (height 64: image and mask), 16 colours, 512 bytes of colour rows, 128 of mask.
    EXPECT_EQ(program.resources[0].data.size(), 40u + 64 + 512 + 128);
    // 22 bytes go: the icon header of 6 and the one directory entry of 16. The image after them is
    // kept byte for byte.
    EXPECT_EQ(Bytes(program.resources[0]), ico.substr(22));
}

TEST(RcFiles, FilesAreFoundBesideTheNamingFileBeforeTheIncludeDirectories) {
    // The two bitmaps differ in size, so the bytes in the result tell which x.bmp was taken.
    const std::string near = rctest::MakeBmp(1, 1, 1);
    const std::string far = rctest::MakeBmp(2, 2, 1);
    // x.bmp lies both beside sub/part.rc, which names it, and in the include directory gen. The
    // one beside the naming file must win, while only_far.bmp can come only from gen.
    const auto program = CompileFiles({{"app.rc", "#include \"sub/part.rc\"\n2 BITMAP \"only_far.bmp\"\n"},
                                       {"sub/part.rc", "1 BITMAP \"x.bmp\"\n"},
                                       {"sub/x.bmp", near},
                                       {"gen/x.bmp", far},
                                       {"gen/only_far.bmp", far},
                                       {"app.def", "NAME APP\n"}},
                                      {"gen"});
    ASSERT_EQ(program.resources.size(), 2u);
    EXPECT_EQ(Bytes(program.resources[0]), near.substr(14));
    EXPECT_EQ(Bytes(program.resources[1]), far.substr(14));
    // Only files that were really used are listed, so gen/x.bmp must be absent. The scripts and
    // what they name come in the order of use, with the module definition last.
    const std::vector<std::string> deps = {"app.rc", "sub/part.rc", "sub/x.bmp", "gen/only_far.bmp", "app.def"};
    EXPECT_EQ(program.dependencies, deps);
}

// Styles are written out as numbers here, so that a wrong constant in the compiler cannot hide.
constexpr uint32_t kChildVisible = 0x50000000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kBorder = 0x00800000;

TEST(RcDialogs, EveryControlFormWithItsDefaultStyle) {
    // One line for each way to write a control, compiled against the real platform header so that
    // the style names come from there. Among them are NOT, which takes a bit out of the default
    // style, ICON without a size, a class without quotes, and a resource number in place of the
    // text.
    const auto program =
        CompileFiles({{"app.rc",
                       "#include <w16/w16.h>\n"
                       "#define IDC_SPEED 104\n"
                       "2003 DIALOG 34, 32, 189, 130\n"
                       "STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
                       "CAPTION \"トヴァラの設定\"\n"
                       "FONT 8, \"System\"\n"
                       "BEGIN\n"
                       "    LTEXT \"ﾐﾘ秒\", 0, 96, 35, 20, 10\n"
                       "    LTEXT \"L\", 0, 5, 33, 62, 12, NOT WS_GROUP\n"
                       "    RTEXT \"R\", 1, 1, 2, 3, 4\n"
                       "    CTEXT \"C\", 2, 1, 2, 3, 4, SS_NOPREFIX\n"
                       "    EDITTEXT IDC_SPEED, 75, 48, 17, 12\n"
                       "    EDITTEXT 1001, 75, 64, 109, 13, ES_AUTOHSCROLL\n"
                       "    EDITTEXT 107, 85, 55, 80, 14, ES_PASSWORD | NOT WS_TABSTOP\n"
                       "    PUSHBUTTON \"ｷｬﾝｾﾙ\", IDCANCEL, 125, 25, 55, 14\n"
                       "    DEFPUSHBUTTON \"OK\", IDOK, 125, 6, 55, 14, WS_GROUP\n"
                       "    GROUPBOX \"パスワード オプション\", -1, 5, 83, 179, 43\n"
                       "    CHECKBOX \"c\", 5, 1, 2, 3, 4\n"
                       "    AUTOCHECKBOX \"パスワードによるプロテクト(\\x1eR\\x1fﾛ)\", 108, 9, 96, 165, 10\n"
                       "    RADIOBUTTON \"r\", 6, 1, 2, 3, 4\n"
                       "    AUTORADIOBUTTON \"ar\", 7, 1, 2, 3, 4\n"
                       "    ICON 100, -1, 7, 4, 18, 20\n"
                       "    ICON APPICON, 3, 1, 2\n"
                       "    ICON \"AppIcon\", 4, 1, 2, 0, 0, WS_GROUP\n"
                       "    CONTROL \"\", 108, \"static\", SS_ICON, 8, 3, 32, 32\n"
                       "    CONTROL \"x\", 9, BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP | NOT WS_VISIBLE, 1, 2, 3, 4\n"
                       "    CONTROL \"v\", 10, \"cpArrow\", 0, -1, -2, 3, 4\n"
                       "    CONTROL 100, -1, \"static\", SS_ICON, 7, 4, 18, 20\n"
                       "END\n"},
                      {"inc/w16/w16.h",
                       [] {
                           // Reads the header from the source tree and offers it under the include
                           // directory inc. If it could not be opened the text would be empty, and
                           // the style names in the script would be undefined.
                           std::ifstream in(W16_SOURCE_ROOT "/w16/include/w16/w16.h", std::ios::binary);
                           return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                       }()},
                      {"app.def", "NAME APP\n"}},
                     {"inc"});
    ASSERT_EQ(program.resources.size(), 1u);
    const auto& r = program.resources[0];
    EXPECT_EQ(r.type, 5);
    EXPECT_EQ(r.name.id, 2003);
    // From here on the compiled template is read back, so the checks see the layout that was
    // written and not the compiler's own view of the dialog.
    const rctest::Dialog d = rctest::ReadDialog(r.data);
    // WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, and DS_SETFONT for the font.
    EXPECT_EQ(d.style, 0x90C800C0u);
    EXPECT_EQ(d.x, 34);
    EXPECT_EQ(d.y, 32);
    EXPECT_EQ(d.cx, 189);
    EXPECT_EQ(d.cy, 130);
    // The caption is written in UTF-8 in the script and stored in code page 932.
    EXPECT_EQ(d.caption, "\x83\x67\x83\x94\x83\x40\x83\x89\x82\xCC\x90\xDD\x92\xE8");
    EXPECT_EQ(d.fontSize, 8);
    EXPECT_EQ(d.fontName, "System");

    struct Expected {
        const char* className;
        // Control ids are 16 bits wide, so the -1 in the script becomes 0xFFFF.
        uint16_t id;
        // 0 is a plain text, 1 a resource given by number, 2 a resource given by name.
        uint16_t textKind;
        std::string text;
        // Used with text kind 1 only; it is 0 for the other kinds.
        uint16_t number;
        uint32_t style;
        int16_t x, y, cx, cy;
    };
    // In the order of the script. The LTEXT with NOT WS_GROUP loses 0x00020000 and is left with
    // 0x50000000. The EDITTEXT with ES_PASSWORD and NOT WS_TABSTOP keeps the border and becomes
    // 0x50800020. CONTROL starts from child and visible, so NOT WS_VISIBLE leaves 0x40000000, and
    // with the tab stop and 0x3 that makes 0x40010003. Icon names keep the spelling of the script,
    // and an ICON without a size gets 0 by 0.
    const Expected expected[] = {
        {"static", 0, 0, "\xD0\xD8\x95\x62", 0, kChildVisible | kGroup, 96, 35, 20, 10},
        {"static", 0, 0, "L", 0, kChildVisible, 5, 33, 62, 12},
        {"static", 1, 0, "R", 0, kChildVisible | kGroup | 0x2, 1, 2, 3, 4},
        {"static", 2, 0, "C", 0, kChildVisible | kGroup | 0x1 | 0x80, 1, 2, 3, 4},
        {"edit", 104, 0, "", 0, kChildVisible | kBorder | kTabStop, 75, 48, 17, 12},
        {"edit", 1001, 0, "", 0, kChildVisible | kBorder | kTabStop | 0x80, 75, 64, 109, 13},
        {"edit", 107, 0, "", 0, kChildVisible | kBorder | 0x20, 85, 55, 80, 14},
        {"button", 2, 0, "\xB7\xAC\xDD\xBE\xD9", 0, kChildVisible | kTabStop, 125, 25, 55, 14},
        {"button", 1, 0, "OK", 0, kChildVisible | kTabStop | kGroup | 0x1, 125, 6, 55, 14},
        {"button", 0xFFFF, 0, "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68\x20\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93", 0,
         kChildVisible | 0x7, 5, 83, 179, 43},
        {"button", 5, 0, "c", 0, kChildVisible | kTabStop | 0x2, 1, 2, 3, 4},
        {"button", 108, 0,
         "\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68\x82\xC9\x82\xE6\x82\xE9\x83\x76\x83\x8D\x83\x65\x83\x4E\x83\x67"
         "(\x1eR\x1f\xDB)",
         0, kChildVisible | kTabStop | 0x3, 9, 96, 165, 10},
        {"button", 6, 0, "r", 0, kChildVisible | kTabStop | 0x4, 1, 2, 3, 4},
        {"button", 7, 0, "ar", 0, kChildVisible | kTabStop | 0x9, 1, 2, 3, 4},
        {"static", 0xFFFF, 1, "", 100, kChildVisible | 0x3, 7, 4, 18, 20},
        {"static", 3, 2, "APPICON", 0, kChildVisible | 0x3, 1, 2, 0, 0},
        {"static", 4, 2, "AppIcon", 0, kChildVisible | 0x3 | kGroup, 1, 2, 0, 0},
        {"static", 108, 0, "", 0, kChildVisible | 0x3, 8, 3, 32, 32},
        {"button", 9, 0, "x", 0, 0x40000000 | kTabStop | 0x3, 1, 2, 3, 4},
        {"cpArrow", 10, 0, "v", 0, kChildVisible, -1, -2, 3, 4},
        {"static", 0xFFFF, 1, "", 100, kChildVisible | 0x3, 7, 4, 18, 20},
    };
    // Both lists are indexed together below, so a different count has to end the test here.
    ASSERT_EQ(d.controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Counted from 1, as the compiler counts controls in its own messages.
        SCOPED_TRACE("control " + std::to_string(i + 1));
        const rctest::Control& c = d.controls[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c.className, e.className);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(static_cast<uint16_t>(c.textKind), e.textKind);
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.resourceNumber, e.number);
        // The message prints both styles in hex, since a wrong bit is hard to see in decimal.
        EXPECT_EQ(c.style, e.style) << std::hex << c.style << " != " << e.style;
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.cx, e.cx);
        EXPECT_EQ(c.cy, e.cy);
    }
}

TEST(RcDialogs, HeaderStyleDefaultsAndAdditions) {
    struct Case {
        const char* options;
        uint32_t style;
        const char* caption;
        uint16_t fontSize;
    };
    // The default is 0x80000000 popup, 0x00800000 border and 0x00080000 system menu, together
    // 0x80880000. CAPTION adds 0x00C00000, which already contains the border bit, giving
    // 0x80C80000. FONT adds 0x40, so 0x80000080 becomes 0x800000C0. In the last case NOT takes
    // away a bit set earlier in the same expression.
    const Case cases[] = {
        // No STYLE: popup, border, system menu.
        {"", 0x80880000, "", 0},
        {"CAPTION \"x\"\n", 0x80C80000, "x", 0},
        // STYLE replaces the default; CAPTION and FONT add their bits whatever the order.
        {"CAPTION \"x\"\nSTYLE 0x80000000 | 0x80\n", 0x80C00080, "x", 0},
        {"STYLE 0x80000080\nFONT 8, \"System\"\n", 0x800000C0, "", 8},
        {"STYLE 0x80000080 | NOT 0x80\n", 0x80000000, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The options stand between the DIALOG line and an empty body in braces, so what differs
        // between the cases comes from the options alone.
        const auto program = CompileScript(std::string("D1 DIALOG 8, 16, 169, 57\n") + c.options + "{ }\n");
        ASSERT_EQ(program.resources.size(), 1u);
        EXPECT_EQ(program.resources[0].name.text, "D1");
        const rctest::Dialog d = rctest::ReadDialog(program.resources[0].data);
        EXPECT_EQ(d.style, c.style);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.fontSize, c.fontSize);
        EXPECT_TRUE(d.controls.empty());
    }
}

// The expression is used as a control id, where negative values are allowed and the low 16 bits
// are kept: -1 becomes 0xFFFF.
TEST(RcExpressions, NumbersOperatorsAndCasts) {
    struct Case {
        const char* expression;
        uint16_t id;
    };
    // Precedence is that of C: 1 + 2 * 3 is 7, and 100 / 7 % 5 is 14 % 5, which is 4. Division
    // drops the remainder. The cast of 0x18000 to int16_t keeps the low 16 bits, so the id is
    // 0x8000. The suffixes L and UL are read and ignored, and ! gives 1 or 0, so !0 + !5 is 1.
    const Case cases[] = {
        {"1 + 2 * 3", 7}, {"(1 | 2) << 4", 48}, {"~0 & 0xFF", 255},   {"0x10L + 10UL", 26},
        {"-1", 0xFFFF},   {"100 / 7 % 5", 4},   {"(WORD)-2", 0xFFFE}, {"(int16_t)0x18000", 0x8000},
        {"!0 + !5", 1},   {"0x7 ^ 0x2", 5},     {"65535", 65535},     {"- -3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const auto program = CompileScript(std::string("STRINGTABLE BEGIN 1 \"a\" END\n"
                                                       "1 DIALOG 0, 0, 1, 1 BEGIN EDITTEXT ") +
                                           c.expression + ", 0, 0, 1, 1 END\n");
        // Index 1, because the string defined before the dialog is resource 0.
        const rctest::Dialog d = rctest::ReadDialog(program.resources[1].data);
        ASSERT_EQ(d.controls.size(), 1u);
        EXPECT_EQ(d.controls[0].id, c.id);
    }
}

TEST(RcPreprocessor, ConditionalsDefinesAndHeaders) {
    // NESTED has no parentheses, so the #elif compares 1000 + 1 with 1001. An undefined name in
    // #if counts as 0, and #error in a skipped branch does nothing. STYLE_NEG is -32768, which &
    // 0xFFFF turns into 0x8000. In ids.h only the directives count: its typedef and STRINGTABLE
    // are passed over, and so is <cstdint>, which is not among the files. FUNC has parameters and
    // is tolerated there as long as it is not used; T_FUNC is later defined anew as 3.
    const auto program = CompileFiles({{"app.rc",
                                        "#include \"ids.h\"\n"
                                        "#define TEXT \"defined text\"\n"
                                        "#define NESTED IDS_BASE + 1\n"
                                        "#ifdef IDS_BASE\n"
                                        "STRINGTABLE BEGIN IDS_BASE, TEXT END\n"
                                        "#else\n"
                                        "#error not here\n"
                                        "#endif\n"
                                        "#ifndef IDS_BASE\n"
                                        "STRINGTABLE BEGIN 1, \"skipped\" END\n"
                                        "#elif defined(TEXT) && NESTED == 1001\n"
                                        "STRINGTABLE BEGIN NESTED, \"elif\" END\n"
                                        "#endif\n"
                                        "#if UNDEFINED_NAME\n"
                                        "STRINGTABLE BEGIN 2, \"skipped\" END\n"
                                        "#endif\n"
                                        "/* a comment\n"
                                        "   over lines */ STRINGTABLE // and one to the end of the line\n"
                                        "BEGIN (STYLE_NEG) & 0xFFFF, \"cast\" T_FUNC, \"x\" END\n"},
                                       {"ids.h",
                                        "#pragma once\n"
                                        "#include <cstdint>\n"
                                        "#define IDS_BASE 1000\n"
                                        "#define STYLE_NEG ((int16_t)0x8000)\n"
                                        "#define FUNC(x) ((x) + 1)\n"
                                        "#define MARKER\n"
                                        "#define T_FUNC FUNC(3)\n"
                                        "#define LATER_USE IDS_BASE * 2 /* comment */\n"
                                        "#define APOSTROPHE '\"'\n"
                                        "typedef int notRc;\n"
                                        "STRINGTABLE BEGIN 9, \"from a header, skipped\" END\n"
                                        "#ifdef IDS_BASE\n"
                                        "#define T_FUNC 3\n"
                                        "#endif\n"},
                                       {"app.def", "NAME APP\n"}});
    std::vector<std::pair<uint16_t, std::string>> strings;
    for (const auto& r : program.resources) strings.emplace_back(r.name.id, Bytes(r));
    const std::vector<std::pair<uint16_t, std::string>> expected = {
        {1000, "defined text"}, {1001, "elif"}, {0x8000, "cast"}, {3, "x"}};
    // The whole list is compared, so a string from a skipped branch or from the header would show
    // up as an extra entry.
    EXPECT_EQ(strings, expected);
}

TEST(RcPreprocessor, ThePlatformHeaderGivesItsStyleConstants) {
    // The second test against the real header, this time for arithmetic on its names: the control
    // id is WM_USER + 21, and CW_USEDEFAULT is cut to 16 bits before it is used as a style.
    const auto program = CompileFiles(
        {{"app.rc",
          "#include <w16/w16.h>\n"
          "STRINGTABLE BEGIN\n"
          "  1, \"a\"\n"
          "END\n"
          "1 DIALOG 0, 0, 1, 1\n"
          "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME\n"
          "BEGIN\n"
          "  CONTROL \"\", IDOK, \"button\", BS_DEFPUSHBUTTON | WS_TABSTOP | ES_PASSWORD | SS_ICON, 0, 0, 1, 1\n"
          "  CONTROL \"\", WM_USER + 21, \"edit\", CW_USEDEFAULT & 0xFFFF, 0, 0, 1, 1\n"
          "END\n"},
         {"inc/w16/w16.h",
          [] {
              std::ifstream in(W16_SOURCE_ROOT "/w16/include/w16/w16.h", std::ios::binary);
              return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          }()},
         {"app.def", "NAME APP\n"}},
        {"inc"});
    const rctest::Dialog d = rctest::ReadDialog(program.resources[1].data);
    // Popup, caption, system menu and modal frame. There is no FONT, so 0x40 must not be set.
    EXPECT_EQ(d.style, 0x80C80080u);
    ASSERT_EQ(d.controls.size(), 2u);
    // 0x50000000 for child and visible, 0x00010000 tab stop, 0x20 from ES_PASSWORD, and 1 | 3 = 3
    // from the button and icon styles.
    EXPECT_EQ(d.controls[0].style, 0x50010023u);
    // 0x400 + 21 is 0x415.
    EXPECT_EQ(d.controls[1].id, 0x0415);
    EXPECT_EQ(d.controls[1].style, 0x50008000u);
}

TEST(RcOutput, GeneratedSourceIsTheSameForTheSameInput) {
    // Texts that need escaping are chosen on purpose. The description is in single quotes, where
    // the double quote and the backslash are ordinary characters.
    const std::map<std::string, std::string> files = {
        {"app.rc", "STRINGTABLE BEGIN 1, \"ａ\\\\\" END\nNAMED_DIB BITMAP \"b.bmp\"\n"},
        {"b.bmp", rctest::MakeBmp(1, 1, 1)},
        {"app.def", "NAME APP\nDESCRIPTION 'd\"q\\'\nEXPORTS\n  PROC @1\n"}};
    // Compiled twice from scratch, so that anything that changes from run to run would show as a
    // difference between the two sources.
    const std::string first = rc::EmitCpp(CompileFiles(files), "app.rc and app.def");
    const std::string second = rc::EmitCpp(CompileFiles(files), "app.rc and app.def");
    EXPECT_EQ(first, second);
    // Without this call in the generated source the table would never reach the lookups at run
    // time.
    EXPECT_NE(first.find("w16::resources::Register(&kTable)"), std::string::npos);
    // Type, number, name, data and size. A named resource has number 0. The bitmap of one pixel
    // takes 40 bytes of header, two colours of 4 bytes and one row padded to 4: 52.
    EXPECT_NE(first.find("{2, 0, \"NAMED_DIB\", kData1, 52}"), std::string::npos);
    // A numbered resource has a null name. The fullwidth letter takes two bytes in code page 932
    // and the backslash one, so the size is 3.
    EXPECT_NE(first.find("{6, 1, nullptr, kData0, 3}"), std::string::npos);
    EXPECT_NE(first.find("{\"PROC\", 1}"), std::string::npos);
    // Quotes and backslashes in texts are escaped, as are all bytes outside plain ASCII.
    EXPECT_NE(first.find("\"d\\042q\\134\""), std::string::npos);
}

TEST(RcOutput, NoResourcesAndNoExportsStillMakeATable) {
    const std::string cpp = rc::EmitCpp(CompileScript("// nothing\n"), "x");
    // C++ has no arrays of length 0, so an empty list becomes a null pointer with count 0. The
    // order is module name, description, exports and their count, entries and their count.
    EXPECT_NE(cpp.find("\"APP\",\n    \"\",\n    nullptr,\n    0,\n    nullptr,\n    0,"), std::string::npos);
}

}  // namespace
