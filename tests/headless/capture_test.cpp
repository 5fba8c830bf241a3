// The screen written as a BMP file, the window tree written as JSON, and the same script giving the same
// bytes every time.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "headless_test_util.h"
#include "threadsafe_death_test.h"
#include "w16/display/headless/bmp_writer.h"
#include "w16/kernel/exit_status.h"

namespace w16::display::headless {
namespace {

using testing::OpenScript;

// A canvas of width × height holding `pixels`, row by row.
Canvas CanvasOf(int width, int height, const std::vector<uint32_t>& pixels) {
    Canvas canvas;
    // Reset gives the canvas its size, so it comes before any Fill. `pixels` must hold width *
    // height values, as the index isn't checked: on a canvas 3 wide, pixel (1, 1) is entry 1 * 3 +
    // 1 = 4.
    canvas.Reset(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) canvas.Fill({x, y, x + 1, y + 1}, pixels[y * width + x]);
    return canvas;
}

// The right and bottom edges of a rectangle are exclusive, so this one covers exactly one pixel.
void Poke(Canvas& canvas, int x, int y, uint32_t pixel) { canvas.Fill({x, y, x + 1, y + 1}, pixel); }

// Reads a little-endian number of up to 4 bytes, lowest byte first: 36 00 00 00 gives 54. at()
// throws past the end, so a header cut short fails the test instead of reading stray memory.
uint32_t Field(const std::vector<uint8_t>& b, size_t offset, size_t size) {
    uint32_t v = 0;
    for (size_t i = 0; i < size; ++i) v |= uint32_t{b.at(offset + i)} << (8 * i);
    return v;
}

// Binary mode keeps line-end bytes as they are. A file that can't be opened gives an empty vector,
// which the callers' comparisons then show as a failure.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The running test's name keeps tests from sharing files, and `name` tells apart the files of one
// test. Call it only inside a test: outside one, current_test_info() is null.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "w16_headless_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + name;
}

TEST(Bmp, HeadersFieldByField) {
    const std::vector<uint8_t> bmp = EncodeBmp(CanvasOf(3, 2, std::vector<uint32_t>(3 * 2)));
    const size_t row = 12;  // 3 pixels of 3 bytes, padded to a multiple of 4
    // An assertion rather than an expectation, because the unchecked bmp[0] and bmp[1] below need
    // the bytes to be there. The 54 bytes are a 14-byte file header and a 40-byte info header.
    ASSERT_EQ(bmp.size(), 54 + 2 * row);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Field(bmp, 2, 4), bmp.size());  // file size
    EXPECT_EQ(Field(bmp, 6, 4), 0u);          // reserved
    EXPECT_EQ(Field(bmp, 10, 4), 54u);        // pixel data offset
    EXPECT_EQ(Field(bmp, 14, 4), 40u);        // info header size
    EXPECT_EQ(Field(bmp, 18, 4), 3u);         // width
    EXPECT_EQ(Field(bmp, 22, 4), 2u);         // height, positive: bottom-up
    EXPECT_EQ(Field(bmp, 26, 2), 1u);         // planes
    EXPECT_EQ(Field(bmp, 28, 2), 24u);        // bits per pixel
    EXPECT_EQ(Field(bmp, 30, 4), 0u);         // uncompressed
    EXPECT_EQ(Field(bmp, 34, 4), 2 * row);    // image size
    // The last four fields, at 38, 42, 46 and 50, are the two resolutions and the two palette
    // counts; zero leaves them unspecified.
    for (size_t offset = 38; offset < 54; offset += 4) EXPECT_EQ(Field(bmp, offset, 4), 0u) << offset;
}

TEST(Bmp, PixelsBottomUpInBlueGreenRedWithPaddedRows) {
    // Every colour byte differs from the others, so swapped channels, columns or rows can't go
    // unnoticed.
    const std::vector<uint8_t> bmp = EncodeBmp(CanvasOf(3, 2,
                                                        {
                                                            0x00112233, 0x00445566, 0x00778899,  // top row
                                                            0x00AABBCC, 0x00DDEEFF, 0x00010203,  // bottom row
                                                        }));
    const std::vector<uint8_t> data(bmp.begin() + 54, bmp.end());
    const std::vector<uint8_t> expected = {
        0xCC, 0xBB, 0xAA, 0xFF, 0xEE, 0xDD, 0x03, 0x02, 0x01, 0, 0, 0,  // bottom row first
        0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0,
    };
    EXPECT_EQ(data, expected);
}

TEST(Bmp, RowsOfAMultipleOfFourBytesHaveNoPadding) {
    // 4 pixels of 3 bytes make 12, already a multiple of 4, so the padding has to come out as 0
    // and not as 4.
    const std::vector<uint8_t> bmp = EncodeBmp(CanvasOf(4, 1, {0x00FF0000, 0, 0, 0x000000FF}));
    ASSERT_EQ(bmp.size(), 54u + 12u);
    EXPECT_EQ(bmp[54 + 2], 0xFF);  // red of the first pixel
    // The last pixel starts at 3 * 3 = 9, and blue is its first byte.
    EXPECT_EQ(bmp[54 + 9], 0xFF);  // blue of the last
}

TEST(HeadlessCapture, WritesTheScreenAsTheProgramDrewIt) {
    const std::string path = TempPath("screen.bmp");
    // A file left by an earlier run could otherwise pass for this run's capture.
    std::remove(path.c_str());
    auto display = OpenScript("capture " + path + "\nquit\n", 7, 5);
    Canvas& screen = display->Screen();
    for (int x = 0; x < screen.Width(); ++x) EXPECT_EQ(screen.Pixel(x, 0), 0u);  // black at first
    Poke(screen, 0, 0, 0x00FF8040);                                              // top left
    // The script's commands run only inside Wait, so the capture is taken here, after the pixel
    // was drawn.
    testing::RunToQuit(*display);
    const std::vector<uint8_t> file = ReadFile(path);
    EXPECT_EQ(file, EncodeBmp(screen));
    const size_t row = 24;  // 7 * 3 = 21, padded
    // The size is asserted before the indexing below: 54 + 5 * 24 = 174 bytes, with the top row
    // starting at 54 + 4 * 24 = 150.
    ASSERT_EQ(file.size(), 54 + 5 * row);
    EXPECT_EQ(file[54 + 4 * row + 0], 0x40);  // the last row in the file is the top one
    EXPECT_EQ(file[54 + 4 * row + 2], 0xFF);
}

using HeadlessCaptureDeathTest = ThreadsafeDeathTest<>;

TEST_F(HeadlessCaptureDeathTest, UnwritableFileStopsTheRun) {
    auto display = OpenScript("wait 1\ncapture /nonexistent-dir/x.bmp\nquit\n");
    EXPECT_EXIT(display->Wait(Display::kForever), ::testing::ExitedWithCode(w16::kExitStopped),
                "test.script:2: capture /nonexistent-dir/x.bmp: cannot write: No such file or directory");
}

TEST_F(HeadlessCaptureDeathTest, WindowsWithoutAWindowSystemStopsTheRun) {
    // SetClient is never called here, so the display has nobody to ask for the window tree.
    auto display = OpenScript("windows " + TempPath("w.json") + "\nquit\n");
    EXPECT_EXIT(display->Wait(Display::kForever), ::testing::ExitedWithCode(w16::kExitStopped),
                "test.script:1: windows: there is no window system");
}

// Counts its calls, so that a test can tell when the command asked for the description and how
// often.
class FakeWindows : public Client {
public:
    std::string DescribeWindows() override {
        ++calls;
        return "[{\"class\":\"saver\",\"visible\":true}]\n";
    }
    int calls = 0;
};

TEST(HeadlessWindows, WritesTheClientsDescriptionWhenTheCommandRuns) {
    const std::string path = TempPath("tree.json");
    std::remove(path.c_str());
    FakeWindows windows;
    auto display = OpenScript("wait 5\nwindows " + path + "\nquit\n");
    display->SetClient(&windows);
    // A deadline of 3 falls inside the script's wait of 5, so the windows command hasn't been
    // reached yet.
    EXPECT_FALSE(display->Wait(3));
    EXPECT_EQ(windows.calls, 0);
    testing::RunToQuit(*display);
    EXPECT_EQ(windows.calls, 1);
    const std::vector<uint8_t> file = ReadFile(path);
    // This calls DescribeWindows once more and raises the count, so the check of `calls` has to
    // stay above it.
    EXPECT_EQ(std::string(file.begin(), file.end()), windows.DescribeWindows());
}

// A small program: it paints where the mouse goes and what keys give, and keeps the events it saw.
struct ProgramRun {
    std::vector<InputEvent> events;
    std::vector<uint8_t> capture;
};

ProgramRun RunProgram(const std::string& path) {
    // The two waits add up to 65 ms. The three bytes after the `a` are one character in UTF-8,
    // which arrives as two Char events of one byte each.
    const std::string script =
        "move 3 4\nwait 40\nclick right 10 2\ntype a\xE3\x82\xBD\nkey shift+F2\nwait 25\ndeactivate\n"
        "capture " +
        path + "\nquit\n";
    auto display = OpenScript(script, 16, 8);
    Canvas& screen = display->Screen();
    ProgramRun run;
    uint32_t deadline = 10;
    for (bool done = false; !done;) {
        // False means that the deadline came with no event queued, which is the program's timer
        // tick; true means that there are events to poll.
        if (!display->Wait(deadline)) {
            // The ticks at 10, 20 and so on to 60 flip columns 1 to 6 of the top row from black to
            // white.
            const int x = static_cast<int>(display->Now() / 10) % 16;  // a timer every 10 ms
            Poke(screen, x, 0, screen.Pixel(x, 0) ^ 0x00FFFFFF);
            // Without a later deadline the next Wait would return at once, and the clock would
            // stand still for good.
            deadline += 10;
            continue;
        }
        InputEvent e;
        while (display->PollEvent(e)) {
            run.events.push_back(e);
            if (e.kind == InputEvent::Kind::MouseMove) Poke(screen, e.x, e.y, 0x0000FF00);
            // Adding to the pixel, not replacing it, makes repeated characters count. 0x61 goes to
            // column 1 of the bottom row, 0x5C to column 12.
            if (e.kind == InputEvent::Kind::Char) Poke(screen, e.ch % 16, 7, screen.Pixel(e.ch % 16, 7) + e.ch);
            // Each event overwrites `done`, so this relies on Quit being the last event that the
            // script queues.
            done = e.kind == InputEvent::Kind::Quit;
        }
    }
    std::ifstream in(path, std::ios::binary);
    run.capture.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

TEST(HeadlessDeterminism, SameScriptSameEventsAndSameCapture) {
    const ProgramRun first = RunProgram(TempPath("first.bmp"));
    const ProgramRun second = RunProgram(TempPath("second.bmp"));
    // Equal sizes are asserted first, since the loop indexes both lists by the length of the
    // first.
    ASSERT_EQ(first.events.size(), second.events.size());
    for (size_t i = 0; i < first.events.size(); ++i) {
        const InputEvent& a = first.events[i];
        const InputEvent& b = second.events[i];
        EXPECT_EQ(testing::Describe(a), testing::Describe(b)) << i;
        // Describe leaves out the time, and for mouse events the modifiers too, so both are
        // compared on their own.
        EXPECT_EQ(a.time, b.time) << i;
        EXPECT_EQ(a.modifiers, b.modifiers) << i;
    }
    EXPECT_EQ(first.events.back().time, 65u);
    // Two captures that couldn't be read would both be empty and compare equal, so the size is
    // checked first. A row is 16 * 3 = 48 bytes and needs no padding.
    ASSERT_EQ(first.capture.size(), 54u + 16 * 3 * 8);
    EXPECT_EQ(first.capture, second.capture);
}

}  // namespace
}  // namespace w16::display::headless
