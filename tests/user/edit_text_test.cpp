// The edit field's text rules on their own: double-byte characters, the caret and the selection, the byte
// limit, the width rule, scrolling, hit-testing and the password form.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "system_font_width.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/edit_text.h"

namespace usertest {
namespace {

using w16::user::EditText;

const std::string kA = Sjis("ア");  // 0x83 0x41: its trail byte is the value of 'A'

EditText Field(std::string_view text = "") {
    EditText field(kSystemFontWidth);
    field.SetText(text);
    return field;
}

void TypeText(EditText& field, std::string_view bytes) {
    for (const char c : bytes) field.Type(static_cast<uint8_t>(c));
}

TEST(EditText, TypedDoubleByteCharactersArriveAsTwoBytesAndGoInWhole) {
    EditText field = Field();
    EXPECT_FALSE(field.Type(0x83).textChanged);  // the lead byte waits
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(field.Type(0x41).textChanged);
    EXPECT_EQ(field.Text(), kA);
    EXPECT_EQ(field.Caret(), 2u);

    // A lead byte followed by a byte that cannot be its trail byte is dropped, and that byte is typed as itself.
    TypeText(field, "\x83 \x83\x42");
    EXPECT_EQ(field.Text(), kA + " \x83\x42");
    // Anything else in between drops the waiting lead byte too, so its trail byte is an ordinary letter.
    field.Type(0x83);
    field.Left(false);
    field.Type('A');
    EXPECT_EQ(field.Text(), kA + " A\x83\x42");

    // Control characters are the dialog's keys; the character 8 is Backspace.
    for (const int key : {0x09, 0x0D, 0x0A, 0x1B, 0x7F, 0x00}) EXPECT_FALSE(field.Type(key).textChanged) << int(key);
    field.End(false);
    EXPECT_TRUE(field.Type('\b').textChanged);
    EXPECT_EQ(field.Text(), kA + " A");
}

TEST(EditText, TheCaretNeverStandsInsideADoubleByteCharacter) {
    EditText field = Field("a" + kA + "b");
    std::vector<size_t> stops;
    for (int i = 0; i < 4; ++i) {
        field.Right(false);
        stops.push_back(field.Caret());
    }
    EXPECT_EQ(stops, (std::vector<size_t>{1, 3, 4, 4}));
    field.Left(false);
    field.Left(false);
    EXPECT_EQ(field.Caret(), 1u);

    // Positions given inside a character move to its start.
    field.Select(2, 2);
    EXPECT_EQ(field.Caret(), 1u);
    field.Select(0, 2);
    EXPECT_EQ(field.SelectionEnd(), 1u);
    field.Select(99, 0);
    EXPECT_EQ(field.Anchor(), 4u);
    field.MoveTo(2, false);
    EXPECT_EQ(field.Caret(), 1u);

    // Backspace and Delete take the whole character.
    field.MoveTo(3, false);
    EXPECT_TRUE(field.Backspace().textChanged);
    EXPECT_EQ(field.Text(), "ab");
    field.SetText("a" + kA + "b");
    field.MoveTo(1, false);
    EXPECT_TRUE(field.Delete().textChanged);
    EXPECT_EQ(field.Text(), "ab");
    field.Home(false);
    EXPECT_FALSE(field.Backspace().textChanged);
    field.End(false);
    EXPECT_FALSE(field.Delete().textChanged);
}

TEST(EditText, SelectionWithShiftCollapsingAndTypingOver) {
    EditText field = Field("ab" + kA + "cd");  // boundaries 0 1 2 4 5 6
    field.MoveTo(1, false);
    field.Right(true);
    field.Right(true);
    EXPECT_EQ(field.Anchor(), 1u);
    EXPECT_EQ(field.Caret(), 4u);
    field.Left(false);  // collapses to the selection's start, not one character left of the caret
    EXPECT_EQ(field.Caret(), 1u);
    EXPECT_FALSE(field.HasSelection());
    field.End(true);
    field.Home(true);  // the anchor stays where the selection began
    EXPECT_EQ(field.Anchor(), 1u);
    EXPECT_EQ(field.Caret(), 0u);
    field.Right(false);
    EXPECT_EQ(field.Caret(), 1u);

    field.Select(1, 5);
    EXPECT_TRUE(field.Type('X').textChanged);
    EXPECT_EQ(field.Text(), "aXd");
    EXPECT_EQ(field.Caret(), 2u);
    field.SelectAll();
    EXPECT_EQ(field.Anchor(), 0u);
    EXPECT_EQ(field.Caret(), 3u);
    EXPECT_TRUE(field.Delete().textChanged);
    EXPECT_EQ(field.Text(), "");

    // A replacement with stray lead bytes takes only whole characters; an empty one deletes the selection.
    field.SetText("abc");
    field.Select(1, 2);
    EXPECT_TRUE(field.Replace(kA + "\x83").textChanged);
    EXPECT_EQ(field.Text(), "a" + kA + "c");
    EXPECT_EQ(field.Caret(), 3u);
    field.Select(0, 1);
    EXPECT_TRUE(field.Replace("").textChanged);
    EXPECT_EQ(field.Text(), kA + "c");
}

TEST(EditText, TheByteLimitNeverAdmitsHalfACharacter) {
    EditText field = Field();
    EXPECT_EQ(field.Limit(), EditText::kMaxTextBytes);
    for (const size_t platformMaximum : {size_t{0}, size_t{32768}, size_t{65535}}) {
        field.SetLimit(platformMaximum);
        EXPECT_EQ(field.Limit(), EditText::kMaxTextBytes) << platformMaximum;
    }

    field.SetLimit(20);
    TypeText(field, std::string(19, 'x'));
    const EditText::Change doubleByte = [&] {
        field.Type(0x83);
        return field.Type(0x41);
    }();
    EXPECT_TRUE(doubleByte.refused);
    EXPECT_FALSE(doubleByte.textChanged);
    EXPECT_EQ(field.Text(), std::string(19, 'x'));
    EXPECT_FALSE(field.Type('y').refused);
    EXPECT_TRUE(field.Type('z').refused);
    EXPECT_EQ(field.Text(), std::string(19, 'x') + "y");

    // Over a selection the limit counts what stays; a refused character leaves the selection as it was.
    field.Select(0, 1);
    field.Type(0x83);
    EXPECT_TRUE(field.Type(0x41).refused);
    EXPECT_EQ(field.SelectionEnd(), 1u);
    field.Select(0, 2);
    field.Type(0x83);
    EXPECT_TRUE(field.Type(0x41).textChanged);
    EXPECT_EQ(field.Text().size(), 20u);

    // A longer replacement keeps the whole characters that fit.
    field.SetText("ab");
    field.SetLimit(5);
    field.End(false);
    const EditText::Change paste = field.Replace(kA + kA);
    EXPECT_TRUE(paste.textChanged);
    EXPECT_TRUE(paste.refused);
    EXPECT_EQ(field.Text(), "ab" + kA);

    // The text set from outside is not held to the limit; typing is, while deleting still works.
    field.SetText("0123456789");
    EXPECT_EQ(field.Text(), "0123456789");
    field.End(false);
    EXPECT_TRUE(field.Type('x').refused);
    EXPECT_TRUE(field.Backspace().textChanged);
}

TEST(EditText, SetTextTakesWholeCharactersUpToThePlatformMaximum) {
    struct Case {
        std::string given, kept;
    };
    // clang-format off
    const Case cases[] = {
        {"a\x83", "a"},                             // a lead byte at the end
        {"\x83\n" "b", "\nb"},                      // before a byte that cannot be its trail byte
        {std::string("ab\0cd", 5), "ab"},           // the text ends at its NUL byte
        {"\xB1\xB2\x85\x40", "\xB1\xB2\x85\x40"},   // half-width katakana; a pair the font lacks is still one
        {std::string(32766, 'a') + kA, std::string(32766, 'a')},
        {std::string(40000, 'a'), std::string(32767, 'a')},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given.substr(0, 8)));
        EditText field = Field();
        field.End(false);
        field.SetText(c.given);
        EXPECT_EQ(field.Text(), c.kept);
        EXPECT_EQ(field.Caret(), 0u);
        EXPECT_FALSE(field.HasSelection());
    }
}

TEST(EditText, WithoutScrollingTypingStopsAtTheWidth) {
    EditText field = Field();
    field.SetView(24, false);  // three half-width cells
    TypeText(field, "123");
    EXPECT_TRUE(field.Type('4').refused);
    EXPECT_EQ(field.Text(), "123");
    field.SetText("1");
    TypeText(field, "\x83\x41");  // 8 + 16 = 24: fits exactly
    EXPECT_EQ(field.Text(), kA + "1");
    field.SetText("12");
    field.End(false);
    field.Type(0x83);
    EXPECT_TRUE(field.Type(0x41).refused);

    // Typing over a selection measures the text without it.
    field.SetText("123");
    field.SelectAll();
    TypeText(field, "\x83\x41");
    EXPECT_EQ(field.Text(), kA);
    EXPECT_EQ(field.FirstVisible(), 0u);

    // The password form measures stars, so three characters of any width fit.
    field.SetText("");
    field.SetPassword(true);
    TypeText(field, kA + kA + kA);
    EXPECT_EQ(field.Text(), kA + kA + kA);
    EXPECT_EQ(field.Shown(), "***");
    EXPECT_TRUE(field.Type('x').refused);
}

TEST(EditText, ScrollingKeepsTheCaretInView) {
    EditText field = Field();
    field.SetView(32, true);  // four half-width cells
    TypeText(field, "abcdefghij");
    EXPECT_EQ(field.Text(), "abcdefghij");
    EXPECT_EQ(field.FirstVisible(), 6u);  // "ghij" shows, with the caret at the right edge
    EXPECT_EQ(field.XOf(field.Caret()), 32);
    EXPECT_EQ(field.XOf(0), -48);

    field.Home(false);
    EXPECT_EQ(field.FirstVisible(), 0u);
    field.End(false);
    EXPECT_EQ(field.FirstVisible(), 6u);
    // Deleting at the end brings hidden text back rather than leaving room on the right.
    field.Backspace();
    EXPECT_EQ(field.FirstVisible(), 5u);
    // Moving left past the view's start scrolls one character at a time.
    for (int i = 0; i < 5; ++i) field.Left(false);
    EXPECT_EQ(field.Caret(), 4u);
    EXPECT_EQ(field.FirstVisible(), 4u);

    // A double-byte character is scrolled out whole.
    field.SetText("");
    TypeText(field, kA + "abc");
    EXPECT_EQ(field.FirstVisible(), 2u);
    EXPECT_EQ(field.XOf(field.Caret()), 24);
    // A field that stops scrolling shows its start again.
    field.SetView(32, false);
    EXPECT_EQ(field.FirstVisible(), 0u);
}

TEST(EditText, HitTestingFindsTheNearestBoundary) {
    EditText field = Field("a" + kA + "b");  // cells: a 0-8, ア 8-24, b 24-32
    struct Case {
        int x;
        size_t position;
    };
    for (const Case& c :
         {Case{-5, 0}, Case{3, 0}, Case{4, 1}, Case{15, 1}, Case{16, 3}, Case{27, 3}, Case{28, 4}, Case{500, 4}}) {
        EXPECT_EQ(field.PositionAt(c.x), c.position) << c.x;
    }
    // Scrolled, x counts from the view: left of it lie the hidden characters.
    field.SetText("abcdefgh");
    field.SetView(16, true);
    field.End(false);
    ASSERT_EQ(field.FirstVisible(), 6u);
    EXPECT_EQ(field.PositionAt(0), 6u);
    EXPECT_EQ(field.PositionAt(-8), 5u);
    EXPECT_EQ(field.PositionAt(-1000), 0u);
    // A drag extends the selection from where it started.
    field.MoveTo(field.PositionAt(8), false);
    field.MoveTo(field.PositionAt(-16), true);
    EXPECT_EQ(field.Anchor(), 7u);
    EXPECT_EQ(field.Caret(), 4u);
    EXPECT_EQ(field.FirstVisible(), 4u);

    // In the password form every character is one star wide.
    field.SetText("a" + kA + "b");
    field.SetView(100, true);
    field.SetPassword(true);
    EXPECT_EQ(field.PositionAt(12), 3u);
    EXPECT_EQ(field.XOf(4), 24);
}

// Seeded random keystrokes over mixed text: the rules hold after every step.
TEST(EditText, RandomEditingKeepsEveryRule) {
    std::mt19937 random(20240601);
    const std::string bytes[] = {"a", "Z", " ", "\x83", "\x41", "\xB1", "\x82", "\xA0", "\x08", "\x88\x9F"};
    for (int run = 0; run < 40; ++run) {
        EditText field = Field();
        const bool autoScroll = run % 2 == 0;
        const int width = 40 + run * 4;
        field.SetView(width, autoScroll);
        field.SetLimit(run % 3 == 0 ? 0 : 6 + run % 7);
        field.SetPassword(run % 5 == 0);
        for (int step = 0; step < 300; ++step) {
            const bool extend = random() % 2 == 0;
            switch (random() % 10) {
                case 0: field.Left(extend); break;
                case 1: field.Right(extend); break;
                case 2: field.Home(extend); break;
                case 3: field.End(extend); break;
                case 4: field.Backspace(); break;
                case 5: field.Delete(); break;
                case 6: field.MoveTo(field.PositionAt(static_cast<int>(random() % 200) - 50), extend); break;
                case 7: field.Replace(bytes[random() % std::size(bytes)] + bytes[random() % std::size(bytes)]); break;
                default: TypeText(field, bytes[random() % std::size(bytes)]);
            }
            const std::string& text = field.Text();
            SCOPED_TRACE("run " + std::to_string(run) + " step " + std::to_string(step) + " text " +
                         testing::PrintToString(text));
            std::vector<size_t> boundaries;
            for (size_t i = 0; i < text.size(); i += w16::cp932::CharBytes(text, i)) {
                boundaries.push_back(i);
                ASSERT_FALSE(w16::cp932::CharBytes(text, i) == 1 &&
                             w16::cp932::IsLeadByte(static_cast<uint8_t>(text[i])))
                    << "a stray lead byte at " << i;
            }
            boundaries.push_back(text.size());
            const auto onBoundary = [&](size_t p) {
                return std::find(boundaries.begin(), boundaries.end(), p) != boundaries.end();
            };
            ASSERT_TRUE(onBoundary(field.Caret()));
            ASSERT_TRUE(onBoundary(field.Anchor()));
            ASSERT_TRUE(onBoundary(field.FirstVisible()));
            ASSERT_LE(text.size(), field.Limit());
            const int caretX = field.XOf(field.Caret());
            if (autoScroll) {
                ASSERT_GE(caretX, 0);
                ASSERT_LE(caretX, width);
            } else {
                ASSERT_EQ(field.FirstVisible(), 0u);
                ASSERT_LE(field.XOf(text.size()), width);
            }
        }
    }
}

}  // namespace
}  // namespace usertest
