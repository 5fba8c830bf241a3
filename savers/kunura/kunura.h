// KUNURA's module declarations, shared by the columns (columns.cpp) and the settings (settings.cpp).
#pragma once

#include <w16/w16.h>

// The settings, read from the saver's profile section when the saver window is created or the
// configuration dialog opens. Numbers are kept in 16 bits, as the profile stores them.
struct KUNURASETTINGS {
    WORD interval;     // milliseconds between ticks
    int16_t step;      // pixels each figure moves per tick; may be zero or negative
    WORD figureCount;  // figures, one per column; as the profile holds it, brought into 3..20 by its users
    int16_t protect;   // nonzero: a password guards the saver's closing
};

// The figure count that the saver runs with and the dialog stores, compared as an unsigned 16-bit number.
#define MIN_COLUMNS 3
#define MAX_COLUMNS 20

extern KUNURASETTINGS KunuraSettings;
void ReadKunuraSettings();

// The keys of the settings in the saver's section, read as the settings are and written by the configuration
// dialog. The protection flag's key is the host's (hostTexts.protectKey).
extern const char intervalKey[];
extern const char stepKey[];
extern const char figureCountKey[];

void StepColumn(HWND window, int16_t column);
