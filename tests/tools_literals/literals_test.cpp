// w16lit's rewriting: the system's quoted texts become code page 932 escapes, and nothing else changes.
#include "literals.h"

#include <gtest/gtest.h>

#include <string>

#include "error.h"

namespace {

TEST(Literals, NarrowTextsBecomeCodePage932EscapesAndNothingElseChanges) {
    struct Case {
        const char* source;
        const char* rewritten;
    };
    // 祓 is 0xE2 0x50, い 0x82 0xA2, the half-width ｶ 0xB6, the fullwidth tilde 0x81 0x60; ソ is 0x83 0x5C,
    // whose second byte is a backslash, which only an escape keeps from opening an escape of its own.
    const Case cases[] = {
        {"f(\"祓い\");", "f(\"\\342\\120\\202\\242\");"},
        {"\"3～20\"", "\"3\\201\\14020\""},
        {"\"ソ\"", "\"\\203\\134\""},
        {"'ｶ'", "'\\266'"},
        {"\"a\\\"祓\\n\"", "\"a\\\"\\342\\120\\n\""},
        // Comments, wide and UTF-8 literals keep their text; so does a raw literal of ASCII.
        {"// \"祓\"\nx", "// \"祓\"\nx"},
        {"/* 'い\" */ y", "/* 'い\" */ y"},
        {"u8\"祓\" L\"い\" u'ｶ' U\"x\"", "u8\"祓\" L\"い\" u'ｶ' U\"x\""},
        {"R\"x(a\"b)x\" \"い\"", "R\"x(a\"b)x\" \"\\202\\242\""},
        // A digit separator opens no character literal.
        {"int n = 1'000; \"い\"", "int n = 1'000; \"\\202\\242\""},
        {"0x1'F'ull + 'a'", "0x1'F'ull + 'a'"},
        {"#include \"saver.h\"\n", "#include \"saver.h\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(literals::Rewrite(c.source, "t.cpp"), c.rewritten);
    }
}

TEST(Literals, WhatCannotBeWrittenStopsAtItsLine) {
    struct Case {
        const char* source;
        int line;
    };
    const Case cases[] = {
        {"a\n\"😀\"", 2},         // no code page 932 form
        {"\n\nR\"(い)\"", 3},    // a raw literal takes no escape
        {"x = \"open\n\";", 1},  // a literal left open at its line's end
        {"'a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            literals::Rewrite(c.source, "t.cpp");
            ADD_FAILURE() << "rewritten";
        } catch (const rc::RcError& e) {
            EXPECT_EQ(e.file(), "t.cpp");
            EXPECT_EQ(e.line(), c.line);
        }
    }
}

}  // namespace
