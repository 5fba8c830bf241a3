// The saver host: what it offers a saver module, and what a saver module supplies to it.
#pragma once

#include <w16/w16.h>

// ---------------------------------------------------------------------------------------------------------
// The host's texts, loaded from the program's string table.

struct HostTexts {
    char protectKey[22];        // 1000 "PWProtected"
    char profileFile[13];       // 1001 "control.ini"
    char passwordSection[22];   // 1002 the shared password's section
    char passwordKey[16];       // 1003 the password's key
    char mismatchText[255];     // 1004
    char changeCaption[30];     // 1005
    char wrongOldText[255];     // 1006
    char saverSection[40];      // 1007 the saver's own section, also the help message's name
    char noHelpMemoryText[255]; // 1008
    char helpFile[13];          // 1009 "control.hlp"
};

extern HostTexts hostTexts;

// Loads every host text but the saver's section, which the start-up loads.
void LoadHostStrings();
// Stores a 16-bit setting as the unsigned decimal text of its 16 bits.
void WriteSettingNumber(LPCSTR section, LPCSTR key, WORD value);

// ---------------------------------------------------------------------------------------------------------
// Start-up and the saver window

extern HINSTANCE hostInstance;
extern HWND saverWindow;
extern UINT helpMessage;
extern FARPROC helpHookProc;   // the callable instance of the help hook, while it is installed
extern FARPROC helpHookChain;  // the message-filter hook that was installed before ours

// A procedure handed to the platform as one of no particular shape (MakeProcInstance, SetWindowsHook), and
// a callable instance turned back into the kind of procedure that the platform call expects.
#define PROCEDURE(procedure) ((FARPROC)(void (*)())(procedure))
#define DIALOGPROCEDURE(procedure) ((DLGPROC)(void (*)())(procedure))

int16_t CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance, int16_t showCommand, LPSTR commandLine);
int16_t RunConfiguration(HINSTANCE instance, BOOL ownedByActive);
DWORD HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam);

// The behaviour every saver window shares; each saver's window procedure ends in it.
LRESULT DefaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern int16_t saverImeWasOn;     // the input method was on when the saver switched it off
extern int16_t mouseBaselineSet;  // a baseline cursor position has been taken
extern POINT mouseBaseline;       // where the cursor was when the baseline was taken
extern int16_t closeGateBusy;     // the close gate is running, or the window is closing

// ---------------------------------------------------------------------------------------------------------
// Password protection

// The close gate: nonzero when the saver may close.
int16_t VerifyUnlock(HWND window);

void EncodePassword(LPSTR text);
void ScramblePassword(LPSTR text);
int16_t MixPasswordByte(BYTE* byte, WORD value);

// ---------------------------------------------------------------------------------------------------------
// Supplied by the saver module

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int16_t RegisterConfigClasses(HINSTANCE instance);
extern char saverTitle[40];
