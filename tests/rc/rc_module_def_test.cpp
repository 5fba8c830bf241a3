// Module definitions: the module name, the description in code page 932 and the exports.
#include <gtest/gtest.h>

#include "module_def.h"

namespace {

// Parses module definitions held in memory and checks the resulting name, description and exports.
// The first text mixes the forms a definition may take, the second the variants in keywords and
// quoting.
TEST(RcModuleDefinition, TheSaverDefinitionWithSevenExports) {
    // The spellings vary on purpose: a CR LF line end, a space after @, RESIDENTNAME, and an
    // internal name after =.
    const rc::ModuleDefinition def = rc::ParseModuleDefinition(
        "; TOVARA's module definition\n"
        "NAME TOVARA\r\n"
        "DESCRIPTION 'SCRNSAVE : トヴァラ'\n"
        "EXETYPE WINDOWS\n"
        "STUB 'WINSTUB.EXE'\n"
        "CODE PRELOAD MOVEABLE DISCARDABLE\n"
        "DATA PRELOAD MOVEABLE MULTIPLE\n"
        "HEAPSIZE 1024\n"
        "STACKSIZE 5120\n"
        "\n"
        "EXPORTS\n"
        "    SCREENSAVERPROC              @1\n"
        "    SCREENSAVERCONFIGUREDIALOG   @2   ; the configuration dialog\n"
        "    ARROWCONTROLPROC             @ 3\n"
        "    DLGCHANGEPASSWORD            @4 RESIDENTNAME\n"
        "    DLGGETPASSWORD               @5\n"
        "    DLGINVALIDPASSWORD=DlgInvalid @6\n"
        "    HELPMESSAGEFILTERHOOKFUNCTION @7\n"
        "IMPORTS\n"
        "    WINNLSEnableIME = WINNLS.16\n",
        "tovara.def");
    EXPECT_EQ(def.name, "TOVARA");
    EXPECT_EQ(def.description, "SCRNSAVE : \x83\x67\x83\x94\x83\x40\x83\x89");
    const char* names[] = {
        "SCREENSAVERPROC",    "SCREENSAVERCONFIGUREDIALOG",   "ARROWCONTROLPROC", "DLGCHANGEPASSWORD", "DLGGETPASSWORD",
        "DLGINVALIDPASSWORD", "HELPMESSAGEFILTERHOOKFUNCTION"};
    // The loop below indexes seven entries, so a wrong count has to stop here. The line under
    // IMPORTS must not be counted.
    ASSERT_EQ(def.exports.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(def.exports[i].name, names[i]);
        EXPECT_EQ(def.exports[i].ordinal, i + 1);
    }
}

TEST(RcModuleDefinition, LibraryDoubleQuotesAndDoubledQuote) {
    // Keywords are accepted in lower case, and an export may stand on the EXPORTS line itself.
    const rc::ModuleDefinition def = rc::ParseModuleDefinition(
        "library kunura\ndescription \"SCRNSAVE : クヌラ \"\"q\"\"\"\nexports P @9\n", "k.def");
    EXPECT_EQ(def.name, "kunura");
    // A doubled quote inside the text stands for one.
    EXPECT_EQ(def.description, "SCRNSAVE : \x83\x4e\x83\x6b\x83\x89 \"q\"");
    ASSERT_EQ(def.exports.size(), 1u);
    // The ordinal is the written one, not the position.
    EXPECT_EQ(def.exports[0].ordinal, 9);
}

}  // namespace
