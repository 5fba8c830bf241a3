// KUNURA's saver window: 3 to 20 figures move up and down the black screen, one in each of as many equally
// wide columns, the first, third, fifth, ... from the left downward and the others upward, one step per
// timer tick. All figures show the same frame of the sprite set at the same time.
#include <w16/w16.h>

#include "host.h"
#include "kunura.h"

#define FRAME_COUNT 4
#define CYCLE_LENGTH 27
#define ANIMATION_TIMER 200

// The sprite set's size as the columns are laid out: 32 x 108. The columns are placed and the figures
// wrapped by these constants, not by the bitmaps, so that every frame moves in the same columns and a frame
// whose bitmap failed to load moves its figures all the same. What is copied and blacked out is the
// bitmap's own size.
#define SPRITE_HEIGHT 108
#define HALF_SPRITE_WIDTH 16

// clang-format off
static LPCSTR const spriteNames[FRAME_COUNT] = {
    "KUNURA1_DIB", "KUNURA2_DIB", "KUNURA3_DIB", "KUNURA4_DIB",
};

// The frame that each tick of a cycle shows: the four-frame cycle four times over, then the interlude, in
// which frames 1 and 3 alternate while the figures keep moving.
const BYTE frameSequence[CYCLE_LENGTH] = {
    0, 1, 2, 3,
    0, 1, 2, 3,
    0, 1, 2, 3,
    0, 1, 2, 3,
    1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1,
};
// clang-format on

// 0 moves downward, 1 upward; column 0 is the leftmost.
const BYTE columnDirection[MAX_COLUMNS] = {
    0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
};

HBITMAP spriteBitmaps[FRAME_COUNT];
int16_t columnX[MAX_COLUMNS];
int16_t columnY[MAX_COLUMNS];
int16_t clientWidth;
int16_t clientHeight;
int16_t tickCounter;
int16_t timerStarted;

static void CreateColumns(HWND window)
{
    RECT client;
    int16_t frame;
    int16_t column;

    // The host texts first: the settings need the profile's name, and the close gate needs them later.
    LoadHostStrings();
    ReadKunuraSettings();

    // A bitmap that fails to load leaves its entry empty; its frame is then simply not drawn.
    for (frame = 0; frame < FRAME_COUNT; frame++)
        spriteBitmaps[frame] = LoadBitmap(hostInstance, spriteNames[frame]);

    timerStarted = SetTimer(window, ANIMATION_TIMER, KunuraSettings.interval, NULL) != 0;

    // The count is an unsigned 16-bit number: one that the profile holds as 65535 is above 20, not below 3.
    // A negative number written by hand ("-5") has no leading digits, reads as 0 and is below 3.
    if (KunuraSettings.figureCount < MIN_COLUMNS)
        KunuraSettings.figureCount = MIN_COLUMNS;
    else if (KunuraSettings.figureCount > MAX_COLUMNS)
        KunuraSettings.figureCount = MAX_COLUMNS;

    GetClientRect(window, &client);
    clientWidth = client.right;
    clientHeight = client.bottom;

    // The width is cut into equal columns and each figure centred on its column's centre line. The product
    // outgrows 16 bits on a wide screen (39 x 1920), so it is taken in 32 bits. Downward figures start
    // with their bottom edge at row 0, upward ones with their top edge at the bottom of the screen: all out
    // of sight, each coming in from its own side.
    for (column = 0; column < (int16_t)KunuraSettings.figureCount; column++) {
        LONG centre = ((LONG)(2 * column + 1) * clientWidth) / (2 * (LONG)KunuraSettings.figureCount);
        columnX[column] = (int16_t)(centre - HALF_SPRITE_WIDTH);
        columnY[column] = columnDirection[column] == 0 ? (int16_t)-SPRITE_HEIGHT : clientHeight;
    }

    tickCounter = 0;
}

static void TickColumns(HWND window)
{
    int16_t column;

    // Every column steps with the same counter, so all figures show the same frame.
    for (column = 0; column < (int16_t)KunuraSettings.figureCount; column++)
        StepColumn(window, column);

    tickCounter++;
    if (tickCounter == CYCLE_LENGTH)
        tickCounter = 0;
}

static void DestroyColumns(HWND window)
{
    int16_t frame;

    for (frame = 0; frame < FRAME_COUNT; frame++)
        if (spriteBitmaps[frame])
            DeleteObject(spriteBitmaps[frame]);

    if (timerStarted)
        KillTimer(window, ANIMATION_TIMER);
}

// One figure's step: move it, draw its frame at the new place, and black out the strip it has left.
void StepColumn(HWND window, int16_t column)
{
    HBITMAP sprite = spriteBitmaps[frameSequence[tickCounter]];
    BITMAP size = {};
    int16_t x = columnX[column];
    int16_t old = columnY[column];
    int16_t y;
    HDC dc;
    HDC memoryDC;
    HGDIOBJ previous;
    RECT strip;

    GetObject(sprite, sizeof(size), &size);

    // A figure wraps only once it is past the edge: one that lands exactly on it stays there, out of
    // sight, for one tick. The sum is taken in 16 bits and compared signed, as the platform computes it.
    if (columnDirection[column] == 0) {
        y = (int16_t)(old + KunuraSettings.step);
        if (y > clientHeight)
            y = -SPRITE_HEIGHT;
    } else {
        y = (int16_t)(old - KunuraSettings.step);
        if (y < -SPRITE_HEIGHT)
            y = clientHeight;
    }
    // The figure moves on whether or not its frame can be drawn.
    columnY[column] = y;

    dc = GetDC(window);
    memoryDC = CreateCompatibleDC(dc);
    previous = SelectObject(memoryDC, sprite);
    if (previous) {
        BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memoryDC, 0, 0, SRCCOPY);
        SelectObject(memoryDC, previous);

        // The new image is drawn first and the vacated strip blacked out after it. In an ordinary move the
        // strip lies wholly behind the new image, so no pixel of a figure is ever erased and drawn again;
        // after a wrap it covers what was still on the screen of the old image, from there to the edge.
        strip.left = x;
        strip.right = (int16_t)(x + size.bmWidth);
        if (columnDirection[column] == 0) {
            strip.top = old;
            strip.bottom = y > old ? y : clientHeight;
        } else if (y < old) {
            strip.top = (int16_t)(y + size.bmHeight);
            strip.bottom = (int16_t)(old + size.bmHeight);
        } else {
            strip.top = 0;
            strip.bottom = (int16_t)(old + size.bmHeight);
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
        CreateColumns(window);
        break;

    case WM_DESTROY:
        DestroyColumns(window);
        break;

    case WM_ERASEBKGND:
        // Erased means black; the figures come back whole at their next step.
        GetClientRect(window, &client);
        FillRect((HDC)wParam, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
        return 0;

    case WM_TIMER:
        TickColumns(window);
        break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
