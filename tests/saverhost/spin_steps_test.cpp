// StepSpinValue as one table: the worked example, every code, the limits tested maximum first, a minimum
// above the maximum, codes the control never sends, and sums that leave the 16-bit range; and
// MakeArrowWidthOdd on an even and an odd width.
#include "spin_fixture.h"

#include <string>

namespace spintest {
namespace {

struct StepCase {
    const char* name;
    SpinSteps steps;
    WORD code;
    int16_t value;
    int16_t answer;
    BYTE status;
};

// lineUp, lineDown, pageUp, pageDown, maximum, minimum, upperPreset, lowerPreset; status is written over.
constexpr SpinSteps kExample = {1, -1, 10, -10, 100, 0, 50, 25, 0xFF};
constexpr SpinSteps kUpsideDown = {1, -1, 10, -10, 10, 20, 50, 5, 0xFF};
constexpr SpinSteps kWholeRange = {1, -1, 10, -10, 32767, -32768, 0, 0, 0xFF};

TEST(StepSpinValue, TurnsEachCodeIntoAValueWithinTheLimits) {
    const StepCase cases[] = {
        // The worked example.
        {"line up past the maximum", kExample, SB_LINEUP, 100, 100, SPIN_CUT_TO_MAXIMUM},
        {"page up past the maximum", kExample, SB_PAGEUP, 95, 100, SPIN_CUT_TO_MAXIMUM},
        {"page down past the minimum", kExample, SB_PAGEDOWN, 5, 0, SPIN_CUT_TO_MINIMUM},
        {"top is the maximum", kExample, SB_TOP, 42, 100, SPIN_WITHIN_LIMITS},
        {"lower preset", kExample, SB_THUMBTRACK, 42, 25, SPIN_WITHIN_LIMITS},
        {"end code keeps the value", kExample, SB_ENDSCROLL, 42, 42, SPIN_WITHIN_LIMITS},
        // The other codes within the limits.
        {"line up", kExample, SB_LINEUP, 42, 43, SPIN_WITHIN_LIMITS},
        {"line down", kExample, SB_LINEDOWN, 42, 41, SPIN_WITHIN_LIMITS},
        {"page up", kExample, SB_PAGEUP, 42, 52, SPIN_WITHIN_LIMITS},
        {"page down", kExample, SB_PAGEDOWN, 42, 32, SPIN_WITHIN_LIMITS},
        {"upper preset", kExample, SB_THUMBPOSITION, 42, 50, SPIN_WITHIN_LIMITS},
        {"bottom is the minimum", kExample, SB_BOTTOM, 42, 0, SPIN_WITHIN_LIMITS},
        {"line down to the minimum exactly", kExample, SB_LINEDOWN, 1, 0, SPIN_WITHIN_LIMITS},
        // The end code still brings a value from outside the limits inside.
        {"end code above the maximum", kExample, SB_ENDSCROLL, 150, 100, SPIN_CUT_TO_MAXIMUM},
        {"end code below the minimum", kExample, SB_ENDSCROLL, -5, 0, SPIN_CUT_TO_MINIMUM},
        // A minimum above the maximum: what lies above the maximum gets the maximum, all else the minimum.
        {"upside down, above both", kUpsideDown, SB_ENDSCROLL, 30, 10, SPIN_CUT_TO_MAXIMUM},
        {"upside down, between the two", kUpsideDown, SB_ENDSCROLL, 15, 10, SPIN_CUT_TO_MAXIMUM},
        {"upside down, top", kUpsideDown, SB_TOP, 15, 20, SPIN_CUT_TO_MINIMUM},
        {"upside down, below both", kUpsideDown, SB_THUMBTRACK, 15, 20, SPIN_CUT_TO_MINIMUM},
        // Codes above 8 keep the value as the end code does, limits and all.
        {"code 9", kExample, 9, 42, 42, SPIN_WITHIN_LIMITS},
        {"code 0xFFFF above the maximum", kExample, 0xFFFF, 150, 100, SPIN_CUT_TO_MAXIMUM},
        // A sum past the 16-bit range is cut to the limit it went past; it does not wrap to the other end.
        {"line up from the top of the range", kWholeRange, SB_LINEUP, 32767, 32767, SPIN_CUT_TO_MAXIMUM},
        {"page up near the top of the range", kWholeRange, SB_PAGEUP, 32760, 32767, SPIN_CUT_TO_MAXIMUM},
        {"line down from the bottom of the range", kWholeRange, SB_LINEDOWN, -32768, -32768, SPIN_CUT_TO_MINIMUM},
        {"page down near the bottom of the range", kWholeRange, SB_PAGEDOWN, -32765, -32768, SPIN_CUT_TO_MINIMUM},
        {"a wrap would land below a small minimum", kExample, SB_LINEUP, 32767, 100, SPIN_CUT_TO_MAXIMUM},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpinSteps steps = c.steps;
        EXPECT_EQ(StepSpinValue(c.code, c.value, &steps), c.answer);
        EXPECT_EQ(steps.status, c.status);
    }
}

class ArrowWidth : public SpinArrowTest {};

// An even width grows by one pixel to the right and nothing else moves; an odd one stays.
TEST_F(ArrowWidth, MakeArrowWidthOddWidensAnEvenControlOnce) {
    struct WidthCase {
        int16_t width;
        int16_t answer;
        int16_t widthAfter;
    };
    const WidthCase cases[] = {{16, 0, 17}, {17, 1, 17}, {2, 0, 3}};
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " pixels wide");
        Start("wait 10\nquit\n", c.width, 24);
        EXPECT_EQ(MakeArrowWidthOdd(first), c.answer);
        RECT r;
        GetWindowRect(first, &r);
        EXPECT_EQ(r.left, kParentX + 20);
        EXPECT_EQ(r.top, kParentY + 20);
        EXPECT_EQ(r.right - r.left, c.widthAfter);
        EXPECT_EQ(r.bottom - r.top, 24);
        // A second call finds the width odd.
        EXPECT_EQ(MakeArrowWidthOdd(first), 1);
        GetWindowRect(first, &r);
        EXPECT_EQ(r.right - r.left, c.widthAfter);
        TearDown();
    }
}

}  // namespace
}  // namespace spintest
