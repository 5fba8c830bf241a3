// The saver host: what it offers a saver module, and what a saver module supplies to it.
#pragma once

#include <w16/w16.h>

#include "hostids.h"

// ---------------------------------------------------------------------------------------------------------
// The host's texts, loaded from the program's string table (the _STRING numbers of hostids.h).

struct HostTexts {
    char protectKey[22];       // "PWProtected"
    char profileFile[13];      // "control.ini"
    char passwordSection[22];  // the shared password's section
    char passwordKey[16];      // the password's key
    char mismatchText[255];
    char changeCaption[30];
    char wrongOldText[255];
    char saverSection[40];  // the saver's own section, also the help message's name
    char noHelpMemoryText[255];
    char helpFile[13];  // "control.hlp"
};

extern HostTexts hostTexts;

// Loads every host text but the saver's section, which the start-up loads.
void LoadHostStrings();
// Stores a 16-bit setting as the unsigned decimal text of its 16 bits; answers what the profile write
// answers, nonzero when the setting reached the file.
BOOL WriteSettingNumber(LPCSTR section, LPCSTR key, WORD value);
// Tells the user in a stop box captioned as `dialog` is that what the dialog was to store did not reach the
// profile; the dialog stays open with it, for another try or a cancel.
void ReportNotStored(HWND dialog, LPCSTR text);
extern const char settingsNotStoredText[];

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
#define TIMERPROCEDURE(procedure) ((TIMERPROC)(void (*)())(procedure))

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

// A password is at most 20 characters; the buffers hold that and the terminating NUL.
#define PASSWORD_LIMIT 20
#define PASSWORD_BUFFER 21

// The close gate: nonzero when the saver may close. With protection on it runs the unlock prompt, which
// ends with 1 on the right password and with 0 on a wrong one (after its notice) or on cancel.
int16_t VerifyUnlock(HWND window);
BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern int16_t noticeUp;         // the wrong-password notice is open over the prompt
extern int16_t noticeDismissed;  // the notice has had its command
extern int16_t promptImeWasOn;   // the input method was on when the password field switched it off

void EncodePassword(LPSTR text);
void ScramblePassword(LPSTR text);
int16_t MixPasswordByte(BYTE* byte, WORD value);

// The change-password dialog, which a configuration dialog runs from its SET_PASSWORD_BUTTON.
BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
extern char storedPassword[PASSWORD_BUFFER];  // the stored encoded password, read as the dialog opens;
                                              // empty: none is set
extern int16_t changeImeWasOn;                // the input method was on when a password field switched it off
extern int16_t helpStarted;                   // the last help request started help; kept for the program's life
// Runs the change-password dialog over a configuration dialog, then gives `focusAfter` the focus.
void ChangePasswordFrom(HWND configureDialog, HWND focusAfter);

// ---------------------------------------------------------------------------------------------------------
// The spin-arrow control, class "cpArrow", for configuration dialogs

// The steps and limits a parent keeps for one value; StepSpinValue writes `status`.
struct SpinSteps {
    int16_t lineUp;       // added for SB_LINEUP (left button, upper half)
    int16_t lineDown;     // added for SB_LINEDOWN
    int16_t pageUp;       // added for SB_PAGEUP (right button)
    int16_t pageDown;     // added for SB_PAGEDOWN
    int16_t maximum;      // the upper limit, and the value for SB_TOP (left button with Shift)
    int16_t minimum;      // the lower limit, and the value for SB_BOTTOM
    int16_t upperPreset;  // the value for SB_THUMBPOSITION (right button with Shift, upper half)
    int16_t lowerPreset;  // the value for SB_THUMBTRACK
    BYTE status;          // one of the SPIN_ answers below
};

#define SPIN_WITHIN_LIMITS 0
#define SPIN_CUT_TO_MAXIMUM 2
#define SPIN_CUT_TO_MINIMUM 4

BOOL RegisterArrowControl(HINSTANCE instance);
LRESULT ARROWCONTROLPROC(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
int16_t MakeArrowWidthOdd(HWND control);
int16_t StepSpinValue(WORD code, int16_t value, SpinSteps* steps);

// The press in progress, shared by every control of the class.
extern UINT pressedButton;      // WM_LBUTTONDOWN or WM_RBUTTONDOWN; 0 while no control is pressed
extern HWND notifyWindow;       // the pressed control's parent, which hears every code of the press
extern RECT upperHalf;          // the pressed control's halves in screen coordinates; the row between
extern RECT lowerHalf;          // them belongs to neither
extern LPRECT highlightedHalf;  // the half shown inverted, or NULL
extern FARPROC repeatInstance;  // the repeat timer's callable instance while it runs, or NULL

int16_t ArrowHitTest();
void ToggleArrowHighlight(HWND control, LPRECT half);
void ArrowRepeatProc(HWND control, UINT message, UINT timer, DWORD time);

// ---------------------------------------------------------------------------------------------------------
// Supplied by the saver module

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int16_t RegisterConfigClasses(HINSTANCE instance);
extern char saverTitle[40];
