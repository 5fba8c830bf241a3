// TOVARA's module state, shared by the lanes (lanes.cpp) and the message between them (message.cpp).
#pragma once

#include <w16/w16.h>

// The settings, read from the saver's profile section when the saver window is created or the
// configuration dialog opens. Numbers are kept in 16 bits, as the profile stores them.
struct TOVARASETTINGS {
    WORD interval;         // milliseconds between ticks
    int16_t step;          // pixels each figure moves per tick; may be zero or negative
    int16_t messageOn;     // nonzero: the message is shown between the lanes
    char messageText[80];  // the message, code page 932
    int16_t protect;       // nonzero: a password guards the saver's closing
};

extern TOVARASETTINGS TovaraSettings;
void ReadTovaraSettings();

// The keys of the settings in the saver's section, read as the settings are and written by the configuration
// dialog. The protection flag's key is the host's (hostTexts.protectKey).
extern const char intervalKey[];
extern const char stepKey[];
extern const char messageOnKey[];
extern const char messageTextKey[];

// The lanes
extern int16_t clientWidth;
extern int16_t clientHeight;
extern int16_t tickCounter;

void StepLane(HWND window, int16_t lane);

// The message
extern int16_t messageWidth;
extern int16_t messageHeight;
extern int16_t messageX;
extern int16_t messageSlotY[4];
extern int16_t messageSlot;

void LayOutMessage(HWND window);
void ScheduleMessage(HWND window);
void DrawMessage(HWND window, int16_t slot, int16_t show);
