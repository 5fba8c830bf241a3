// A program that uses nothing but the display contract, for the tests under Xvfb: it opens the display that
// the environment chooses, paints a fixed pattern and one square that steps every tick, and prints each input
// event on a line of its own. Some keys make it call the display: W warps the cursor to (123, 77), T sets
// a Japanese title, I turns text input off, H hides the cursor. It prints the monitors when it opens and after
// each change of them.
//   display_probe saver|configure [--forever] [--name-only]
// --forever: no tick, so every wait is for input alone. Ends with 0 on a Quit event.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "probe_colours.h"
#include "w16/display/canvas.h"
#include "w16/display/display.h"

using namespace w16::display;

namespace {

using xvfb::kBackground;
using xvfb::kRed;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kTick = 100;
constexpr int kSquare = 40;

void Fill(Display& display, const Rect& r, uint32_t colour) {
    display.Screen().Fill(r, colour);
    display.Damage(r);
}

// The pattern: the background, a red bar at (10, 10)-(110, 60) and a green square in the middle row that
// moves kSquare / 4 pixels to the right every tick.
void Step(Display& display, int& squareX) {
    const Canvas& s = display.Screen();
    const int y = s.Height() / 2 - kSquare / 2;
    Fill(display, Rect{squareX, y, squareX + kSquare, y + kSquare}, kBackground);
    squareX = (squareX + kSquare / 4) % std::max(1, s.Width() - kSquare);
    Fill(display, Rect{squareX, y, squareX + kSquare, y + kSquare}, kGreen);
}

const char* ButtonName(Button b) { return b == Button::Left ? "L" : b == Button::Right ? "R" : "M"; }

void Print(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown: std::printf("KeyDown 0x%02X %u\n", e.vk, e.modifiers); break;
        case Kind::KeyUp: std::printf("KeyUp 0x%02X %u\n", e.vk, e.modifiers); break;
        case Kind::Char: std::printf("Char 0x%02X\n", e.ch); break;
        case Kind::MouseMove: std::printf("MouseMove %d %d\n", e.x, e.y); break;
        case Kind::ButtonDown: std::printf("ButtonDown %s %d %d\n", ButtonName(e.button), e.x, e.y); break;
        case Kind::ButtonUp: std::printf("ButtonUp %s %d %d\n", ButtonName(e.button), e.x, e.y); break;
        case Kind::Deactivate: std::printf("Deactivate\n"); break;
        case Kind::Activate: std::printf("Activate\n"); break;
        case Kind::SysCommand: std::printf("SysCommand 0x%04X\n", e.command); break;
        case Kind::Quit: std::printf("Quit\n"); break;
        case Kind::DisplayChanged: std::printf("DisplayChanged\n"); break;
    }
}

// The monitors as the display reports them: "monitors L,T,R,B ...".
void PrintMonitors(const Display& display) {
    std::printf("monitors");
    for (const Rect& m : display.Monitors()) std::printf(" %d,%d,%d,%d", m.left, m.top, m.right, m.bottom);
    std::printf("\n");
}

void Command(Display& display, uint16_t vk) {
    switch (vk) {
        case 'W': display.WarpCursor(123, 77); break;
        case 'T': display.SetTitle("\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB probe"); break;  // タイトル
        case 'I': display.EnableIme(false); break;
        case 'H': display.ShowCursor(false); break;
        default: break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "saver") != 0 && std::strcmp(argv[1], "configure") != 0)) {
        std::fprintf(stderr, "usage: display_probe saver|configure [--forever] [--name-only]\n");
        return 2;
    }
    bool forever = false, nameOnly = false;
    for (int i = 2; i < argc; ++i) {
        forever |= std::strcmp(argv[i], "--forever") == 0;
        nameOnly |= std::strcmp(argv[i], "--name-only") == 0;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto display = CreateFromEnvironment();
    if (!display) return 1;
    std::printf("display %s\n", display->Name());
    if (nameOnly) return 0;
    if (!display->Open(std::strcmp(argv[1], "saver") == 0 ? Mode::Saver : Mode::Configure)) return 1;
    const Canvas& s = display->Screen();
    std::printf("open %d %d\n", s.Width(), s.Height());
    PrintMonitors(*display);
    Fill(*display, s.Bounds(), kBackground);
    Fill(*display, Rect{10, 10, 110, 60}, kRed);
    int squareX = 0;
    Step(*display, squareX);
    // A deadline already reached: the wait shows the first frame and returns.
    display->Wait(display->Now());
    std::printf("ready\n");
    uint32_t next = display->Now() + kTick;
    for (;;) {
        const bool input = display->Wait(forever ? Display::kForever : next);
        InputEvent e;
        while (display->PollEvent(e)) {
            Print(e);
            if (e.kind == InputEvent::Kind::Quit) return 0;
            if (e.kind == InputEvent::Kind::KeyDown) Command(*display, e.vk);
            if (e.kind == InputEvent::Kind::DisplayChanged) PrintMonitors(*display);
        }
        if (!input && !forever && display->Now() >= next) {
            Step(*display, squareX);
            next += kTick;
        }
    }
}
