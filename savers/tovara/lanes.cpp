// TOVARA's saver window: five figures walk along five lanes across the black screen, the top, middle and
// bottom lanes to the right, the other two to the left, one step per timer tick. All figures show the same
// frame of the sprite set at the same time.
#include <w16/w16.h>

#include "host.h"
#include "tovara.h"

#define FRAME_COUNT 8
#define LANE_COUNT 5
#define CYCLE_LENGTH 27
#define ANIMATION_TIMER 200

// The sprite set's size as the lanes are laid out: 48 x 48. The lanes are placed and the figures wrapped by
// these constants, not by the bitmaps, so that every frame walks the same lanes and a frame whose bitmap
// failed to load moves its figures all the same. What is copied and blacked out is the bitmap's own size.
#define SPRITE_WIDTH 48
#define HALF_SPRITE_HEIGHT 24

static LPCSTR const spriteNames[FRAME_COUNT] = {
    "TOVARA1_DIB", "TOVARA2_DIB", "TOVARA3_DIB", "TOVARA4_DIB",
    "TOVARA5_DIB", "TOVARA6_DIB", "TOVARA7_DIB", "TOVARA8_DIB",
};

// The frame that each tick of a cycle shows: the walk three times over, then the interlude, in which the
// two poses alternate around the standing frame while the figures keep walking.
// clang-format off
const BYTE frameSequence[CYCLE_LENGTH] = {
    0, 1, 2, 3, 4, 5,
    0, 1, 2, 3, 4, 5,
    0, 1, 2, 3, 4, 5,
    0, 6, 7, 6, 0, 6, 7, 6, 0,
};
// clang-format on

// 0 walks to the right, 1 to the left; lane 0 is the top one.
const BYTE laneDirection[LANE_COUNT] = { 0, 1, 0, 1, 0 };

HBITMAP spriteBitmaps[FRAME_COUNT];
int16_t laneX[LANE_COUNT];
int16_t laneY[LANE_COUNT];
int16_t clientWidth;
int16_t clientHeight;
int16_t tickCounter;
int16_t timerStarted;

static void CreateLanes(HWND window)
{
    RECT client;
    int16_t frame;
    int16_t lane;

    // The host texts first: the settings need the profile's name, and the close gate needs them later.
    LoadHostStrings();
    ReadTovaraSettings();

    // A bitmap that fails to load leaves its entry empty; its frame is then simply not drawn.
    for (frame = 0; frame < FRAME_COUNT; frame++)
        spriteBitmaps[frame] = LoadBitmap(hostInstance, spriteNames[frame]);

    timerStarted = SetTimer(window, ANIMATION_TIMER, TovaraSettings.interval, NULL) != 0;

    GetClientRect(window, &client);
    clientWidth = client.right;
    clientHeight = client.bottom;

    // The lanes' centre lines lie at one, three, five, seven and nine tenths of the height. Rightward
    // figures start with their right edge at column 0, leftward ones with their left edge at the right
    // edge of the screen: all out of sight, each coming in from its own side. The arithmetic is the
    // platform's 16-bit arithmetic, the division truncating.
    for (lane = 0; lane < LANE_COUNT; lane++) {
        int16_t centre = (int16_t)((int16_t)((2 * lane + 1) * clientHeight) / 10);
        laneY[lane] = (int16_t)(centre - HALF_SPRITE_HEIGHT);
        laneX[lane] = laneDirection[lane] == 0 ? (int16_t)-SPRITE_WIDTH : clientWidth;
    }

    tickCounter = 0;

    if (TovaraSettings.messageOn)
        LayOutMessage(window);
}

static void TickLanes(HWND window)
{
    int16_t lane;

    // Every lane steps with the same counter, so all figures show the same frame.
    for (lane = 0; lane < LANE_COUNT; lane++)
        StepLane(window, lane);

    tickCounter++;
    if (tickCounter == CYCLE_LENGTH)
        tickCounter = 0;

    // The message follows the counter's new value.
    if (TovaraSettings.messageOn)
        ScheduleMessage(window);
}

static void DestroyLanes(HWND window)
{
    int16_t frame;

    for (frame = 0; frame < FRAME_COUNT; frame++)
        if (spriteBitmaps[frame])
            DeleteObject(spriteBitmaps[frame]);

    if (timerStarted)
        KillTimer(window, ANIMATION_TIMER);
}

// One figure's step: move it, draw its frame at the new place, and black out the strip it has left.
void StepLane(HWND window, int16_t lane)
{
    HBITMAP sprite = spriteBitmaps[frameSequence[tickCounter]];
    BITMAP size = {};
    int16_t y = laneY[lane];
    int16_t old = laneX[lane];
    int16_t x;
    HDC dc;
    HDC memoryDC;
    HGDIOBJ previous;
    RECT strip;

    GetObject(sprite, sizeof(size), &size);

    // A figure wraps only once it is past the edge: one that lands exactly on it stays there, out of
    // sight, for one tick. The sum is taken in 16 bits, as the platform computes it.
    if (laneDirection[lane] == 0) {
        x = (int16_t)(old + TovaraSettings.step);
        if (x > clientWidth)
            x = -SPRITE_WIDTH;
    } else {
        x = (int16_t)(old - TovaraSettings.step);
        if (x < -SPRITE_WIDTH)
            x = clientWidth;
    }
    // The figure moves on whether or not its frame can be drawn.
    laneX[lane] = x;

    dc = GetDC(window);
    memoryDC = CreateCompatibleDC(dc);
    previous = SelectObject(memoryDC, sprite);
    if (previous) {
        BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memoryDC, 0, 0, SRCCOPY);
        SelectObject(memoryDC, previous);

        // The new image is drawn first and the vacated strip blacked out after it. In an ordinary move the
        // strip lies wholly behind the new image, so no pixel of a figure is ever erased and drawn again;
        // after a wrap it covers what was still on the screen of the old image, from there to the edge.
        strip.top = y;
        strip.bottom = (int16_t)(y + size.bmHeight);
        if (laneDirection[lane] == 0) {
            strip.left = old;
            strip.right = x > old ? x : clientWidth;
        } else if (x < old) {
            strip.left = (int16_t)(x + size.bmWidth);
            strip.right = (int16_t)(old + size.bmWidth);
        } else {
            strip.left = 0;
            strip.right = (int16_t)(old + size.bmWidth);
        }
        FillRect(dc, &strip, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    DeleteDC(memoryDC);
    ReleaseDC(window, dc);
}

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    RECT client;

    switch (message) {
    case WM_CREATE:
        CreateLanes(window);
        break;

    case WM_DESTROY:
        DestroyLanes(window);
        break;

    case WM_ERASEBKGND:
        // Erased means black; the figures come back whole at their next step.
        GetClientRect(window, &client);
        FillRect((HDC)wParam, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
        return 0;

    case WM_TIMER:
        TickLanes(window);
        break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
