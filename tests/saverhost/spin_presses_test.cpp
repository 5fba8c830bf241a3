// Scripted presses on spin-arrow controls: the scroll codes the parent hears for each kind of press, in order
// and at their virtual times, and what is left once the press is over; the press without a callable
// instance, a control destroyed while pressed, and a parent that runs a loop of its own while it handles a
// code.
#include "spin_fixture.h"

namespace spintest {
namespace {

// The platform's timer ticks every 55 ms: the repeats that the control asks for every 50 ms come at that
// pace, after the first one at 200 ms.
constexpr DWORD kTick = 55;

class SpinPresses : public SpinArrowTest {};

// Points on the screen: the first control's halves and dividing row, the second control's upper half, a
// point of the parent beside the controls, and the desktop.
#define UPPER "128 125"
#define LOWER "128 145"
#define DIVIDER "128 135"
#define SECOND_UPPER "168 125"
#define BESIDE "200 200"
#define DESKTOP "5 5"

struct PressCase {
    const char* name;
    const char* script;  // "quit" follows
    std::vector<Heard> codes;
    int16_t value;  // the parent's number afterwards, from 42
};

TEST_F(SpinPresses, EachKindOfPressSendsItsCodesAtTheirTimes) {
    const WORD a = kFirstId;
    const PressCase cases[] = {
        {"a quick click sends its code at the press and the end code at the release",
         "move " UPPER "\ndown left\nwait 150\nup left\nwait 1000\n",
         {{0, SB_LINEUP, a}, {150, SB_ENDSCROLL, a}},
         43},
        {"a held press repeats at 200 ms and then at every tick until the release",
         "move " LOWER "\ndown left\nwait 400\nup left\nwait 500\n",
         {{0, SB_LINEDOWN, a},
          {200, SB_LINEDOWN, a},
          {200 + kTick, SB_LINEDOWN, a},
          {200 + 2 * kTick, SB_LINEDOWN, a},
          {200 + 3 * kTick, SB_LINEDOWN, a},
          {400, SB_ENDSCROLL, a}},
         37},
        // 230: into the lower half; 330: out of the control; 450: back into the upper half.
        {"the repeats follow the cursor and send nothing outside the control",
         "move " UPPER "\ndown left\nwait 230\nmove " LOWER "\nwait 100\nmove " BESIDE "\nwait 120\nmove " UPPER
         "\nwait 60\nup left\nwait 300\n",
         {{0, SB_LINEUP, a},
          {200, SB_LINEUP, a},
          {255, SB_LINEDOWN, a},
          {310, SB_LINEDOWN, a},
          {475, SB_LINEUP, a},
          {510, SB_ENDSCROLL, a}},
         43},
        {"with the right button the repeats follow the cursor with the page codes",
         "move " UPPER "\ndown right\nwait 230\nmove " LOWER "\nwait 100\nmove " BESIDE "\nwait 120\nmove " UPPER
         "\nwait 60\nup right\nwait 300\n",
         {{0, SB_PAGEUP, a},
          {200, SB_PAGEUP, a},
          {255, SB_PAGEDOWN, a},
          {310, SB_PAGEDOWN, a},
          {475, SB_PAGEUP, a},
          {510, SB_ENDSCROLL, a}},
         52},
        {"a release over the desktop still ends the press",
         "move " LOWER "\ndown right\nwait 100\nmove " DESKTOP "\nwait 90\nup right\nwait 300\n",
         {{0, SB_PAGEDOWN, a}, {190, SB_ENDSCROLL, a}},
         32},
        {"Shift presses jump at once with either button on either half, and nothing repeats",
         "keydown SHIFT\n"
         "move " UPPER "\ndown left\nwait 300\nup left\n"
         "move " LOWER "\ndown left\nwait 300\nup left\n"
         "move " UPPER "\ndown right\nwait 300\nup right\n"
         "move " LOWER "\ndown right\nwait 300\nup right\n"
         "keyup SHIFT\nwait 300\n",
         {{0, SB_TOP, a},
          {0, SB_ENDSCROLL, a},
          {300, SB_BOTTOM, a},
          {300, SB_ENDSCROLL, a},
          {600, SB_THUMBPOSITION, a},
          {600, SB_ENDSCROLL, a},
          {900, SB_THUMBTRACK, a},
          {900, SB_ENDSCROLL, a}},
         25},
        {"the other button's press and release during a press change nothing",
         "move " UPPER "\ndown left\nwait 100\ndown right\nwait 50\nup right\nwait 80\nup left\nwait 300\n",
         {{0, SB_LINEUP, a}, {200, SB_LINEUP, a}, {230, SB_ENDSCROLL, a}},
         44},
        {"a press on the dividing row sends nothing until the cursor is over a half",
         "move " DIVIDER "\ndown left\nwait 230\nmove " UPPER "\nwait 50\nup left\nwait 300\n",
         {{255, SB_LINEUP, a}, {280, SB_ENDSCROLL, a}},
         43},
        {"a Shift press on the dividing row sends only the end code",
         "keydown SHIFT\nmove " DIVIDER "\ndown left\nwait 300\nup left\nkeyup SHIFT\nwait 300\n",
         {{0, SB_ENDSCROLL, a}},
         42},
        {"a double click is two presses, each with its own codes",
         "move " UPPER "\nclick\nwait 100\nclick\nwait 500\n",
         {{0, SB_LINEUP, a}, {0, SB_ENDSCROLL, a}, {100, SB_LINEUP, a}, {100, SB_ENDSCROLL, a}},
         44},
        // The second control's press reaches the first, which holds the capture, and is ignored there.
        {"a second control pressed while the first is held hears nothing",
         "move " UPPER "\ndown left\nwait 100\nmove " SECOND_UPPER "\ndown right\nwait 30\nup right\nwait 50\n"
         "move " UPPER "\nwait 50\nup left\nwait 300\n",
         {{0, SB_LINEUP, a}, {200, SB_LINEUP, a}, {230, SB_ENDSCROLL, a}},
         44},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        Start(std::string(c.script) + "quit\n");
        Run();
        EXPECT_EQ(heard, c.codes);
        EXPECT_EQ(spinValue, c.value);
        ExpectIdle();
        TearDown();
    }
}

TEST_F(SpinPresses, TheClassIsRegisteredOnlyOnce) {
    Start("wait 10\nquit\n");
    EXPECT_FALSE(RegisterArrowControl(hostInstance));
    EXPECT_TRUE(IsWindow(first));
}

// Without a callable instance for the repeat, the press sends its code and nothing follows, not even the end
// code at the release.
TEST_F(SpinPresses, WithoutACallableInstanceThePressSendsOnlyItsCode) {
    w16::faults::SetForTesting("MakeProcInstance");
    Start("move " LOWER "\ndown left\nwait 400\nup left\nwait 300\nquit\n");
    Run();
    EXPECT_EQ(heard, (std::vector<Heard>{{0, SB_LINEDOWN, kFirstId}}));
    ExpectIdle();
}

// A control destroyed with its button still held (a key closes what holds it) ends its press: the parent
// hears the end code, and the other control takes presses again.
TEST_F(SpinPresses, AControlDestroyedWhilePressedEndsThePress) {
    Start("move " UPPER "\ndown left\nwait 100\nkey RETURN\nwait 50\nup left\nmove " SECOND_UPPER
          "\nwait 50\ndown left\nwait 50\nup left\nwait 300\nquit\n");
    onKey = [this](WPARAM key) {
        if (key == VK_RETURN) DestroyWindow(first);
    };
    Run();
    EXPECT_EQ(heard, (std::vector<Heard>{{0, SB_LINEUP, kFirstId},
                                         {100, SB_ENDSCROLL, kFirstId},
                                         {200, SB_LINEUP, kSecondId},
                                         {250, SB_ENDSCROLL, kSecondId}}));
    ExpectIdle();
}

// A parent that opens something modal of its own while it handles a repeat (a message box) lets its loop
// take the release: the press ends inside that loop, and the repeat it interrupted does not start again. (The
// timer's period is still the first one's while the repeat is held up, so no second repeat comes before the
// release at 300.)
TEST_F(SpinPresses, APressThatEndsWhileItsParentHandlesACodeRepeatsNoMore) {
    Start("move " LOWER "\ndown left\nwait 300\nup left\nwait 500\nquit\n");
    bool inLoop = false;
    onCode = [&](WORD) {
        if (inLoop || GetTickCount() < 200) return;
        inLoop = true;
        MSG msg;
        while (pressedButton && GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
        inLoop = false;
    };
    Run();
    EXPECT_EQ(heard, (std::vector<Heard>{
                         {0, SB_LINEDOWN, kFirstId}, {200, SB_LINEDOWN, kFirstId}, {300, SB_ENDSCROLL, kFirstId}}));
    ExpectIdle();
}

}  // namespace
}  // namespace spintest
