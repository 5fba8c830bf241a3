// Faulty scripts, module definitions, bitmaps and icons: each stops the build with the file, the line and
// what is wrong.
#include <gtest/gtest.h>

#include "error.h"
#include "module_def.h"
#include "rc_test_support.h"

namespace {

// Feeds small faulty inputs to the resource compiler and checks the error that stops it. Each test
// keeps its inputs as texts or tables of cases, puts them into a map from file name to contents,
// and hands the map to ExpectError, which compiles it and compares the thrown rc::RcError with the
// expected file, line and part of the message. Bitmap and icon cases start from a well-formed file
// that is spoiled in one respect, so that the check under test is the one that answers. One test
// goes the other way and compiles names that must not clash.
struct ErrorCase {
    // The text of app.rc, or of app.def in ModuleDefinitionFaults.
    const char* script;
    // The file that holds the fault, which need not be app.rc: a fault inside an included part.rc
    // is reported under that name.
    const char* file;
    int line;
    const char* message;  // part of the message
};

// Passes only if the compile throws rc::RcError with exactly this file and line and with the given
// part in its message. An exception of another type is not caught here and leaves the function.
void ExpectError(const std::map<std::string, std::string>& files, const char* file, int line, const char* message) {
    try {
        rctest::CompileFiles(files);
        // Reached only when the compile went through. ADD_FAILURE records the failure without
        // leaving the test, so the remaining cases of a table still run.
        ADD_FAILURE() << "no error, expected " << file << ":" << line << ": " << message;
    } catch (const rc::RcError& e) {
        EXPECT_EQ(e.file(), file) << e.what();
        EXPECT_EQ(e.line(), line) << e.what();
        EXPECT_NE(e.message().find(message), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()), e.file() + ":" + std::to_string(e.line()) + ": " + e.message());
    }
}

TEST(RcErrors, ScriptFaultsGiveFileLineAndMessage) {
    // The bounds come from 16-bit fields: string and control ids of 70000 are over 65535, and a
    // dialog width of 40000 is over 32767. A width of -1 passes that range and is refused later,
    // as a negative size. In the two "number too large" cases 0x80000000 * 0x80000000 is 2^62;
    // negated and doubled it is -2^63, which still fits in 64 bits, but dividing by -1 or negating
    // gives 2^63, which does not.
    const ErrorCase cases[] = {
        {"FOO BAR\n", "app.rc", 1, "unknown statement 'FOO'"},
        {"\n\n100 MENU\n", "app.rc", 3, "resource type MENU is not supported"},
        {"100 PICTURE \"x\"\n", "app.rc", 1, "unknown resource type 'PICTURE'"},
        {"\"name\" BITMAP \"x.bmp\"\n", "app.rc", 1, "unknown statement"},
        {"STRINGTABLE\nBEGIN\n  1, \"a\"\n", "app.rc", 2, "missing END"},
        {"1 DIALOG 0, 0, 1, 1\n{\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", "app.rc", 2, "missing END"},
        {"STRINGTABLE\n  1, \"a\"\nEND\n", "app.rc", 2, "expected BEGIN"},
        {"STRINGTABLE BEGIN\n  12ab, \"x\"\nEND\n", "app.rc", 2, "bad number '12ab'"},
        {"STRINGTABLE BEGIN\n  0x, \"x\"\nEND\n", "app.rc", 2, "bad number '0x'"},
        {"STRINGTABLE BEGIN\n  0x100000000, \"x\"\nEND\n", "app.rc", 2, "does not fit in 32 bits"},
        {"STRINGTABLE BEGIN\n  70000, \"x\"\nEND\n", "app.rc", 2, "string id 70000"},
        {"STRINGTABLE BEGIN\n  1, 2\nEND\n", "app.rc", 2, "expected the text of string 1"},
        {"STRINGTABLE BEGIN\n\n  1, \"open\nEND\n", "app.rc", 3, "unterminated string"},
        {"STRINGTABLE BEGIN\n  1, \"a\\\"\nEND\n", "app.rc", 2, "unterminated string"},
        {"STRINGTABLE BEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", "app.rc", 3,
         "duplicate string 1 (first defined at app.rc:2)"},
        {"STRINGTABLE BEGIN 1, \"a\" END\nSTRINGTABLE BEGIN\n 1, \"b\" END\n", "app.rc", 3, "duplicate string 1"},
        {"STRINGTABLE BEGIN\n  1, \"한\"\nEND\n", "app.rc", 2, "'한' (U+D55C) has no code page 932 form"},
        {"STRINGTABLE BEGIN\n  1, \"😀\"\nEND\n", "app.rc", 2, "(U+1F600) has no code page 932 form"},
        {"STRINGTABLE BEGIN\n  1, \"\xFF\"\nEND\n", "app.rc", 2, "not valid UTF-8"},
        {"STRINGTABLE BEGIN\n  1, \"\xE3\x81\"\nEND\n", "app.rc", 2, "not valid UTF-8"},
        {"STRINGTABLE BEGIN\n  1, \"\\q\"\nEND\n", "app.rc", 2, "unknown escape \\q"},
        {"STRINGTABLE BEGIN\n  1, \"\\x1\"\nEND\n", "app.rc", 2, "exactly two hex digits"},
        {"STRINGTABLE BEGIN\n  1, \"\\x\"\nEND\n", "app.rc", 2, "exactly two hex digits"},
        {"STRINGTABLE BEGIN\n  1, \"\\777\"\nEND\n", "app.rc", 2, "octal escape"},
        {"STRINGTABLE BEGIN\n  1 / 0, \"x\"\nEND\n", "app.rc", 2, "division by zero"},
        // The smallest 64-bit number, made by multiplying, divided by -1 and negated.
        {"STRINGTABLE BEGIN\n  -(0x80000000 * 0x80000000) * 2 / -1, \"x\"\nEND\n", "app.rc", 2, "number too large"},
        {"STRINGTABLE BEGIN\n  -(-(0x80000000 * 0x80000000) * 2), \"x\"\nEND\n", "app.rc", 2, "number too large"},
        {"STRINGTABLE BEGIN\n  1 $ 2\nEND\n", "app.rc", 2, "unexpected character '$'"},
        {"1 BITMAP \"nothere.bmp\"\n", "app.rc", 1, "cannot find bitmap file 'nothere.bmp'"},
        {"\n1 ICON \"nothere.ico\"\n", "app.rc", 2, "cannot find icon file 'nothere.ico'"},
        {"1 BITMAP nothere\n", "app.rc", 1, "expected the bitmap file name in quotes"},
        {"#include \"missing.h\"\n", "app.rc", 1, "cannot find the included file 'missing.h'"},
        {"#include missing.h\n", "app.rc", 1, "#include needs"},
        {"#include \"part.rc\"\n", "part.rc", 2, "unknown statement 'OOPS'"},
        {"#include \"deep.rc\"\n", "deep.rc", 1, "nested too deeply"},
        {"#frobnicate\n", "app.rc", 1, "unknown directive #frobnicate"},
        {"\n#endif\n", "app.rc", 2, "#endif without #if"},
        {"#ifdef X\n#else\n#else\n#endif\n", "app.rc", 3, "#else after #else"},
        {"#ifdef X\n\n", "app.rc", 1, "#if without #endif"},
        {"#define F(x) x\n", "app.rc", 1, "macros with parameters"},
        {"#if 1 +\n#endif\n", "app.rc", 1, "expected a number"},
        {"/* open\n\n", "app.rc", 1, "unterminated comment"},
        {"1 DIALOG 0, 0, 1, 1\nMENU 5\nBEGIN END\n", "app.rc", 2, "dialog option MENU is not supported"},
        {"1 DIALOG 0, 0, 1, 1\nSTILE 5\nBEGIN END\n", "app.rc", 2, "unknown dialog option 'STILE'"},
        {"1 DIALOG 0, 0, 1\nBEGIN END\n", "app.rc", 2, "expected ','"},
        {"1 DIALOG 0, 0, 40000, 1\nBEGIN END\n", "app.rc", 1, "dialog width 40000 is outside"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LISTBOX 1, 0, 0, 1, 1\nEND\n", "app.rc", 3,
         "unknown control statement 'LISTBOX'"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  EDITTEXT IDC_NOPE, 0, 0, 1, 1\nEND\n", "app.rc", 3,
         "'IDC_NOPE' is not a defined number"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT 5, 1, 0, 0, 1, 1\nEND\n", "app.rc", 3, "expected the control's text"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  PUSHBUTTON \"a\", 1, 0, 0, 1\nEND\n", "app.rc", 4, "expected ','"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"a\", 1, 5, 0, 0, 0, 1, 1\nEND\n", "app.rc", 3,
         "expected the control's class"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  EDITTEXT 70000, 0, 0, 1, 1\nEND\n", "app.rc", 3, "control id 70000"},
        {"1 DIALOG 0, 0, 1, 1 BEGIN END\n\n1 DIALOG 0, 0, 1, 1 BEGIN END\n", "app.rc", 3, "duplicate dialog 1"},
        // Templates the dialog manager could not read back: the layout's own checks.
        {"\n1 DIALOG 0, 0, 1, 1\nCAPTION \"a\\0b\"\nBEGIN END\n", "app.rc", 2, "the caption holds a NUL byte"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\\x00\", 1, 0, 0, 1, 1\nEND\n", "app.rc", 1,
         "control 1: its text holds a NUL byte"},
        {"1 DIALOG 0, 0, 1, 1\nSTYLE 0x80000040\nBEGIN END\n", "app.rc", 1, "DS_SETFONT but the font size is 0"},
        {"1 DIALOG 0, 0, 1, 1\nFONT 0, \"System\"\nBEGIN END\n", "app.rc", 1, "DS_SETFONT but the font size is 0"},
        {"1 DIALOG 0, 0, 1, 1\nFONT 8, \"\"\nBEGIN END\n", "app.rc", 1, "the font name is empty"},
        {"1 DIALOG 0, 0, -1, 1\nBEGIN END\n", "app.rc", 1, "the dialog has a negative size -1 x 1"},
        {"1 DIALOG 0, 0, 1, 1\nBEGIN\n  EDITTEXT 1, 0, 0, 4, -2\nEND\n", "app.rc", 1,
         "control 1: it has a negative size 4 x -2"},
        {"Frame BITMAP \"a.bmp\"\nFRAME BITMAP \"a.bmp\"\n", "app.rc", 2, "duplicate bitmap 'FRAME'"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        // The same extra files go with each case, whether or not its script names them. The second
        // line of part.rc is no statement, and deep.rc includes itself, so only the compiler's
        // limit on nesting ends it. Names such as nothere.bmp and missing.h are absent from the
        // map on purpose.
        ExpectError({{"app.rc", c.script},
                     {"app.def", "NAME APP\n"},
                     {"a.bmp", rctest::MakeBmp(1, 1, 1)},
                     {"part.rc", "STRINGTABLE BEGIN 1, \"a\" END\nOOPS\n"},
                     {"deep.rc", "#include \"deep.rc\"\n"}},
                    c.file, c.line, c.message);
    }
}

// Inputs that would run the compiler out of stack or memory stop it with an error like any other.
TEST(RcErrors, NestingAndExpansionHaveTheirBounds) {
    // The parentheses are balanced and the value inside is 1, a good string id, so depth is the
    // only thing wrong with this script.
    const std::string deep =
        "STRINGTABLE BEGIN\n  " + std::string(20000, '(') + "1" + std::string(20000, ')') + ", \"x\"\nEND\n";
    // An even number of minus signs gives 1 again; here too only the depth can be at fault. Signs
    // nest like parentheses although nothing has to be closed.
    const std::string signs = "STRINGTABLE BEGIN\n  " + std::string(20000, '-') + "1, \"x\"\nEND\n";
    // Each macro stands for ten of the one before it: F for a million ones.
    const std::string bomb =
        "#define A 1 1 1 1 1 1 1 1 1 1\n"
        "#define B A A A A A A A A A A\n"
        "#define C B B B B B B B B B B\n"
        "#define D C C C C C C C C C C\n"
        "#define E D D D D D D D D D D\n"
        "#define F E E E E E E E E E E\n"
        "#if F\n#endif\n";
    // The first entry names the pair type and the braces after it take the same type. F would
    // expand to 10^6 tokens, well over the bound of 262144, while E with 10^5 would still be under
    // it.
    for (const auto& [script, message] : {std::pair{deep, "expression nested too deeply"},
                                          {signs, "expression nested too deeply"},
                                          {bomb, "the macros expand into more than 262144 tokens"}}) {
        SCOPED_TRACE(message);
        ExpectError({{"app.rc", script}, {"app.def", "NAME APP\n"}}, "app.rc", script == bomb ? 7 : 2, message);
    }
}

// The counterpart of the duplicate cases: string 1, bitmap 1 and dialog 1 differ in type, and
// bitmap A differs from bitmap 1 by having a name instead of a number.
TEST(RcErrors, NamesThatDifferOnlyInTypeOrNumberingAreNoDuplicates) {
    const auto program = rctest::CompileFiles({{"app.rc",
                                                "STRINGTABLE BEGIN 1, \"a\" END\n"
                                                "1 BITMAP \"a.bmp\"\nA BITMAP \"a.bmp\"\n1 DIALOG 0,0,1,1 BEGIN END\n"},
                                               {"a.bmp", rctest::MakeBmp(1, 1, 1)},
                                               {"app.def", "NAME APP\n"}});
    // All four must survive, so none has replaced or hidden another.
    EXPECT_EQ(program.resources.size(), 4u);
}

// A binary input for the bitmap and icon tests. The bytes are a std::string because they contain
// zeros; what only labels the case in a failure.
struct FileCase {
    const char* what;
    std::string bytes;
    const char* message;
};

// Returns a changed copy with one field overwritten at byte offset at. The parameter is taken by
// value, so the good file stays intact for the next case.
std::string Broken(std::string bytes, size_t at, uint32_t value, int width) {
    // A width of 2 writes 16 bits; any other width writes 32 bits, so callers pass 2 or 4 to match
    // the field.
    if (width == 2)
        rctest::Poke16(bytes, at, static_cast<uint16_t>(value));
    else
        rctest::Poke32(bytes, at, value);
    return bytes;
}

TEST(RcErrors, BadBitmapFilesStopTheBuild) {
    // The sizes in the messages follow from this file: 14 bytes of file header, 40 of information
    // header and 16 colours of 4 bytes put the pixels at 118. A row of 48 pixels at 4 bits takes
    // 24 bytes, 48 rows take 1152, and the whole file is 1270 bytes.
    const std::string good = rctest::MakeBmp(48, 48, 4);
    // Offsets below 14 lie in the file header, the others in the information header that follows
    // it. The truncated case drops the last byte and also lowers the file size field to 1269.
    // Without that second change the file size check would answer, and the comparison with the
    // 1270 bytes that the headers call for would not be reached.
    const FileCase cases[] = {
        {"magic", Broken(good, 0, 0x4D43, 2), "does not start with BM"},
        {"short", good.substr(0, 10), "too short"},
        {"file size", Broken(good, 2, 100, 4), "file header gives 100 bytes"},
        {"header size", Broken(good, 14, 12, 4), "information header is 12 bytes, must be 40"},
        {"width", Broken(good, 18, 0, 4), "width 0"},
        {"wider than any bitmap", Broken(good, 18, 8192, 4), "width 8192 is not 1..8191"},
        {"taller than any bitmap", Broken(good, 22, 8192, 4), "height 8192 is not 1..8191"},
        {"top-down", Broken(good, 22, static_cast<uint32_t>(-48), 4), "height -48"},
        {"planes", Broken(good, 26, 2, 2), "planes is 2, must be 1"},
        {"bit count", Broken(good, 28, 16, 2), "bit count is 16"},
        {"compression", Broken(good, 30, 2, 4), "compression is 2"},
        {"image size", Broken(good, 34, 1000, 4), "image size is 1000, the rows take 1152"},
        {"colours", Broken(good, 46, 17, 4), "uses 17 colours"},
        {"offset", Broken(good, 10, 200, 4), "pixels start at 200, right after the colour table is 118"},
        {"truncated", Broken(good.substr(0, good.size() - 1), 2, static_cast<uint32_t>(good.size() - 1), 4),
         "its headers call for 1270"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError({{"app.rc", "\nTOVARA1_DIB BITMAP \"t1.bmp\"\n"}, {"t1.bmp", c.bytes}, {"app.def", "NAME APP\n"}},
                    "app.rc", 2, c.message);
        // ExpectError looks for one part at a time, so the same input is compiled again to check
        // that the message also names the bitmap file.
        ExpectError({{"app.rc", "\nTOVARA1_DIB BITMAP \"t1.bmp\"\n"}, {"t1.bmp", c.bytes}, {"app.def", "NAME APP\n"}},
                    "app.rc", 2, "bad bitmap file 't1.bmp': ");
    }
}

TEST(RcErrors, BadIconFilesStopTheBuild) {
    // The file is 6 bytes of header, one directory entry of 16, then the image at offset 22: 40
    // bytes of information header, 64 of colours, 512 of colour rows and 128 of mask, 744 in all.
    // That makes 766 bytes.
    const std::string good = rctest::MakeIco(32);
    // Offsets below 22 are in the icon header and its directory entry; 22 + n is byte n of the
    // information header. The stored height counts image and mask, so 64 is right for an icon of
    // 32 and 32 is refused. The truncated case cuts 4 bytes and sets the resource size to 766 - 26
    // = 740, which again ends the file exactly, so the fault shows only against the 744 bytes the
    // header calls for.
    const FileCase cases[] = {
        {"type", Broken(good, 2, 2, 2), "is not an icon file"},
        {"two images", Broken(good, 4, 2, 2), "holds 2 images, one is expected"},
        {"offset", Broken(good, 18, 5000, 4), "does not end the file"},
        {"resource size", Broken(good, 14, 100, 4), "does not end the file"},
        {"height not doubled", Broken(good, 22 + 8, 32, 4), "image height is 32, twice the directory's 32"},
        {"width", Broken(good, 22 + 4, 16, 4), "image is 16 wide"},
        {"bits", Broken(good, 12, 8, 2), "directory gives 8 bits per pixel"},
        {"planes", Broken(good, 22 + 12, 0, 2), "planes is 0"},
        {"compression", Broken(good, 22 + 16, 1, 4), "compression is 1"},
        {"truncated", Broken(good.substr(0, good.size() - 4), 14, static_cast<uint32_t>(good.size() - 26), 4),
         "header calls for 744"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectError({{"app.rc", "100 ICON \"i.ico\"\n"}, {"i.ico", c.bytes}, {"app.def", "NAME APP\n"}}, "app.rc", 1,
                    c.message);
    }
}

TEST(RcErrors, ModuleDefinitionFaults) {
    // Ordinals run from 1 to 65535, so @0 and @65536 are the nearest values on either side that
    // must be refused. An ordinal and an export name may each be given once; the error is at the
    // second use.
    const ErrorCase cases[] = {
        {"DESCRIPTION 'x'\n", "app.def", 0, "no NAME or LIBRARY statement"},
        {"NAME\n", "app.def", 1, "NAME needs the module's name"},
        {"NAME A\nLIBRARY B\n", "app.def", 2, "a second NAME or LIBRARY"},
        {"NAME A\nDESCRIPTION 'open\n", "app.def", 2, "unterminated string"},
        {"NAME A\nDESCRIPTION plain\n", "app.def", 2, "DESCRIPTION needs one text in quotes"},
        {"NAME A\nDESCRIPTION '한'\n", "app.def", 2, "has no code page 932 form"},
        {"NAME A\nFROB 1\n", "app.def", 2, "unknown statement 'FROB'"},
        {"NAME A\nEXPORTS\n  PROC\n", "app.def", 3, "export PROC has no @ordinal"},
        {"NAME A\nEXPORTS\n  PROC @x\n", "app.def", 3, "bad ordinal '@x'"},
        {"NAME A\nEXPORTS\n  PROC @0\n", "app.def", 3, "bad ordinal '@0'"},
        {"NAME A\nEXPORTS\n  PROC @65536\n", "app.def", 3, "bad ordinal"},
        {"NAME A\nEXPORTS\n  P1 @1\n  P2 @1\n", "app.def", 4, "ordinal @1 is already given to P1"},
        {"NAME A\nEXPORTS\n  P1 @1\n  P1 @2\n", "app.def", 4, "export P1 is listed twice"},
        {"NAME A\nEXPORTS\n  P1 @1 LOUD\n", "app.def", 3, "unexpected 'LOUD'"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        // An empty script compiles without error, so what is thrown comes from the module
        // definition.
        ExpectError({{"app.rc", ""}, {"app.def", c.script}}, c.file, c.line, c.message);
    }
}

}  // namespace
