// TOVARA's message: the user's text, centred, in one of the four gaps between the lanes. It shows once in
// every cycle of 27 ticks, stays for 16 of them, and comes back each time one gap further down.
#include <w16/w16.h>

#include "host.h"
#include "tovara.h"

#define SLOT_COUNT 4
#define SHOW_TICK 10
#define HIDE_TICK 26

int16_t messageWidth;
int16_t messageHeight;
int16_t messageX;
int16_t messageSlotY[SLOT_COUNT];
int16_t messageSlot;

// The text is measured once, with the window's device context as the platform hands it out: the system
// font, an opaque background. Its place then stays fixed for the run.
void LayOutMessage(HWND window)
{
    HDC dc = GetDC(window);
    DWORD extent = GetTextExtent(dc, TovaraSettings.messageText, lstrlen(TovaraSettings.messageText));
    int16_t k;

    messageWidth = (int16_t)LOWORD(extent);
    messageHeight = (int16_t)HIWORD(extent);

    // 16-bit signed arithmetic, truncating toward zero: a text wider than the screen starts left of it.
    messageX = (int16_t)((int16_t)(clientWidth - messageWidth) / 2);

    // Slot k - 1 is centred on the line at k fifths of the height, halfway between two lanes' centre
    // lines. Half the text's height is one term, truncated before it is subtracted.
    for (k = 1; k <= SLOT_COUNT; k++)
        messageSlotY[k - 1] = (int16_t)((int16_t)(k * clientHeight) / 5 - messageHeight / 2);

    messageSlot = 0;
    ReleaseDC(window, dc);
}

// Called after each tick has advanced the counter. The slot moves on only after the blackout, so the
// blackout always hits the slot in which the text was drawn.
void ScheduleMessage(HWND window)
{
    if (tickCounter == SHOW_TICK) {
        DrawMessage(window, messageSlot, 1);
    } else if (tickCounter == HIDE_TICK) {
        DrawMessage(window, messageSlot, 0);
        messageSlot++;
        if (messageSlot == SLOT_COUNT)
            messageSlot = 0;
    }
}

void DrawMessage(HWND window, int16_t slot, int16_t show)
{
    HDC dc = GetDC(window);
    RECT cell;

    if (show == 1) {
        // White on the black of the screen; the opaque background paints the cell behind the text.
        SetBkColor(dc, RGB(0, 0, 0));
        SetTextColor(dc, RGB(255, 255, 255));
        TextOut(dc, messageX, messageSlotY[slot], TovaraSettings.messageText, lstrlen(TovaraSettings.messageText));
    } else {
        // The cell that the drawing covered.
        cell.left = messageX;
        cell.top = messageSlotY[slot];
        cell.right = (int16_t)(messageX + messageWidth);
        cell.bottom = (int16_t)(messageSlotY[slot] + messageHeight);
        FillRect(dc, &cell, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    ReleaseDC(window, dc);
}
