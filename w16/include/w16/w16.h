// The platform's programming interface as the saver code sees it: types, constants and the kernel, window,
// drawing and input-method services. Handles are 16-bit values, message parameters keep their 16-bit wParam,
// and every number that the platform keeps in 16 bits is a 16-bit type here.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------------------
// Basic types

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int16_t BOOL;  // the platform's int is 16 bits wide
typedef uint16_t UINT;
typedef int32_t LONG;
typedef uint16_t WPARAM;
// LPARAM holds 32-bit values (LOWORD/HIWORD halves) and, for the few messages that carry a far pointer
// (WM_CREATE, the message-filter hook), a real pointer: it is as wide as one.
typedef intptr_t LPARAM;
typedef int32_t LRESULT;
typedef DWORD COLORREF;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;

typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HDC;
typedef HANDLE HINSTANCE;
typedef HANDLE HMODULE;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;
typedef HANDLE HBRUSH;
typedef HANDLE HPEN;
typedef HANDLE HFONT;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;
typedef HANDLE HRGN;

#ifndef NULL
#define NULL 0
#endif
#define FALSE 0
#define TRUE 1

// The platform's calling-convention words; they carry no meaning on this platform.
#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define EXPORT

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
typedef DWORD (*HOOKPROC)(int16_t code, WPARAM wParam, LPARAM lParam);
// A procedure pointer of no particular shape, as MakeProcInstance and GetProcAddress hand them out; it is
// cast to the procedure's own type before it is called.
typedef void (*FARPROC)();

#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(((DWORD)(WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)((c) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

// A resource named by number instead of by text: the number travels in the low word of a pointer whose high
// part is zero, which no real text ever has.
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

struct POINT {
    int16_t x;
    int16_t y;
};
typedef POINT* LPPOINT;

struct RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
};
typedef RECT* LPRECT;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int16_t cbClsExtra;
    int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int16_t cy;
    int16_t cx;
    int16_t y;
    int16_t x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

struct BITMAP {
    int16_t bmType;
    int16_t bmWidth;
    int16_t bmHeight;
    int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

// ---------------------------------------------------------------------------------------------------------
// Messages

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_NEXTDLGCTL 0x0028
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_USER 0x0400

// WM_ACTIVATE states
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// Hit-test codes (WM_NCHITTEST, and the low word of WM_SETCURSOR's lParam)
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTBORDER 18

// Mouse-message key state (wParam)
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// System commands (WM_SYSCOMMAND wParam)
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150

// ---------------------------------------------------------------------------------------------------------
// Window classes and windows

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_GLOBALCLASS 0x4000

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L

#define CW_USEDEFAULT ((int16_t)0x8000)

#define GWL_WNDPROC (-4)
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CYCAPTION 4
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_PENWINDOWS 41

// Virtual keys
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_NUMPAD0 0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

// ---------------------------------------------------------------------------------------------------------
// Hooks

#define WH_MSGFILTER (-1)
#define HC_ACTION 0
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_MOVE 3

// ---------------------------------------------------------------------------------------------------------
// Resources, cursors and icons

#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// ---------------------------------------------------------------------------------------------------------
// Dialogs and controls

#define IDOK 1
#define IDCANCEL 2

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// DM_GETDEFID's answer carries this in its high word, the default push button's id in its low word.
#define DC_HASDEFID 0x534B

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_TYPEMASK 0x000F
#define MB_ICONMASK 0x00F0
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040

#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002

#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// ---------------------------------------------------------------------------------------------------------
// The standard controls: static, button, edit. Each is a system class ("static", "button", "edit", in any
// letter case) that every program can create without registering it. A control tells its parent of what
// happens with WM_COMMAND: wParam its id, the low word of lParam its window and the high word the code.

// What a control answers to WM_GETDLGCODE, for the dialog keyboard
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Static controls. SS_NOPREFIX shows the text as it is, shortcut markers and all.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_NOPREFIX 0x00000080L
#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

// Buttons. The style's low four bits are the button's kind.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
// The click of a shortcut: the button acts as when clicked (an automatic check box flips, BN_CLICKED goes to
// the parent); a disabled button and a group box do nothing.
#define BM_CLICK (WM_USER + 5)
// BM_GETSTATE: the check state (0 unchecked, 1 checked, 2 neither, in a three-state box), and these bits
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BN_CLICKED 0

// Single-line edit controls.
#define ES_LEFT 0x00000000L
#define ES_CENTER 0x00000001L
#define ES_RIGHT 0x00000002L
#define ES_MULTILINE 0x00000004L
#define ES_UPPERCASE 0x00000008L
#define ES_LOWERCASE 0x00000010L
#define ES_PASSWORD 0x00000020L
#define ES_AUTOVSCROLL 0x00000040L
#define ES_AUTOHSCROLL 0x00000080L
// EM_GETSEL answers MAKELONG(start, end) in bytes; EM_SETSEL takes them in lParam the same way (a start of
// -1 takes the selection away, an end of -1 or past the text means the text's end), the caret at the end.
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_REPLACESEL (WM_USER + 18)
// wParam: the most bytes typing may bring the text to; 0 means the largest text, 32767 bytes.
#define EM_LIMITTEXT (WM_USER + 21)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
// Typing or a replacement that did not fit the limit or, in a field that does not scroll, the width.
#define EN_MAXTEXT 0x0501

// ---------------------------------------------------------------------------------------------------------
// Drawing

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13

#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define PATCOPY 0x00F00021L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L

#define TRANSPARENT 1
#define OPAQUE 2

#define MM_TEXT 1
#define MM_ANISOTROPIC 8

#define PS_SOLID 0
#define PS_NULL 5

#define OBJ_BITMAP 7

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20

// ---------------------------------------------------------------------------------------------------------
// Kernel: instances, resources, strings, profile files, procedure instances, modules

int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int16_t bufferSize);

int16_t lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
int16_t lstrcmp(LPCSTR a, LPCSTR b);
int16_t lstrcmpi(LPCSTR a, LPCSTR b);
LPSTR AnsiUpper(LPSTR text);
int16_t wsprintf(LPSTR buffer, LPCSTR format, ...);

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file);
int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int16_t bufferSize,
                                LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE instance);
void FreeProcInstance(FARPROC procedure);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
DWORD GetTickCount();

// ---------------------------------------------------------------------------------------------------------
// Windows and the message queue

BOOL RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                    int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y, int16_t width, int16_t height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsWindowEnabled(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetParent(HWND window);
HWND GetDesktopWindow();
LONG GetWindowLong(HWND window, int16_t index);
WORD GetWindowWord(HWND window, int16_t index);
LONG SetWindowLong(HWND window, int16_t index, LONG value);
void GetClientRect(HWND window, LPRECT rect);
void GetWindowRect(HWND window, LPRECT rect);
void ClientToScreen(HWND window, LPPOINT point);
void ScreenToClient(HWND window, LPPOINT point);
void MoveWindow(HWND window, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint);
BOOL ShowWindow(HWND window, int16_t command);
void SetWindowText(HWND window, LPCSTR text);
int16_t GetWindowText(HWND window, LPSTR buffer, int16_t bufferSize);
int16_t GetWindowTextLength(HWND window);
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL EnableWindow(HWND window, BOOL enable);
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
// The caret: one for the program, owned by the window that made it (the focus window, as a rule), in that
// window's client coordinates. It is made hidden, and each HideCaret needs its ShowCaret before it shows
// again. It blinks at the blink time, shows at once after SetCaretPos, and is hidden while its window paints.
// A width or height of 0 is the border's.
void CreateCaret(HWND window, HBITMAP bitmap, int16_t width, int16_t height);
void DestroyCaret();
void HideCaret(HWND window);
void ShowCaret(HWND window);
void SetCaretPos(int16_t x, int16_t y);
void GetCaretPos(LPPOINT point);
void SetCaretBlinkTime(UINT milliseconds);
UINT GetCaretBlinkTime();
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int16_t exitCode);
BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT flags);
BOOL TranslateMessage(const MSG* message);
LONG DispatchMessage(const MSG* message);
UINT RegisterWindowMessage(LPCSTR name);
DWORD GetMessagePos();
LONG GetMessageTime();
UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);

FARPROC SetWindowsHook(int16_t hookId, FARPROC procedure);
BOOL UnhookWindowsHook(int16_t hookId, FARPROC procedure);
DWORD DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC* nextHook);
// Offers a message to the message-filter hooks; every modal loop calls it before it handles a message.
// TRUE means a hook consumed the message.
BOOL CallMsgFilter(LPMSG message, int16_t code);

void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);

int16_t GetSystemMetrics(int16_t index);
DWORD GetSysColor(int16_t index);

HCURSOR SetCursor(HCURSOR cursor);
void GetCursorPos(LPPOINT point);
void SetCursorPos(int16_t x, int16_t y);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DrawIcon(HDC dc, int16_t x, int16_t y, HICON icon);

// ---------------------------------------------------------------------------------------------------------
// Dialogs, message boxes and the system menu

// Runs the dialog template `templateName` of the program modally over `owner` (disabled meanwhile) and
// answers the result that the procedure gave EndDialog; -1 when the dialog cannot be made, with the reason
// on stderr.
int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
// Ends the modal dialog with `result` once the message being handled is done.
BOOL EndDialog(HWND dialog, int16_t result);

HWND GetDlgItem(HWND dialog, int16_t id);
LRESULT SendDlgItemMessage(HWND dialog, int16_t id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int16_t id, LPCSTR text);
// Copies at most bufferSize - 1 bytes of whole characters and the terminating NUL; answers the bytes copied.
int16_t GetDlgItemText(HWND dialog, int16_t id, LPSTR buffer, int16_t bufferSize);
void SetDlgItemInt(HWND dialog, int16_t id, UINT value, BOOL isSigned);
// 0 and *translated FALSE when the text is no number of the kind asked for (translated may be null).
UINT GetDlgItemInt(HWND dialog, int16_t id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int16_t id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int16_t id);
// The next (or previous) enabled, visible control with WS_TABSTOP after `control`, wrapping; and the same
// within the control's WS_GROUP group.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// A modal box with `text` wrapped to its width, `caption`, an icon and the buttons that `type` names,
// centred on the screen; answers the id of the button that ended it, 0 when it could not come up.
int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The window's system menu: without `revert` a copy of its own to change (made at the first call), with
// `revert` the standard one again (the answer is then 0).
HMENU GetSystemMenu(HWND window, BOOL revert);
// MF_BYCOMMAND or MF_BYPOSITION, with MF_ENABLED, MF_GRAYED or MF_DISABLED; answers the item's previous
// state, -1 when the menu has no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);

// ---------------------------------------------------------------------------------------------------------
// The help engine

// HELP_CONTEXT shows topic `data` of the help file `file`, a bare file name that is looked for where help files
// are kept, in the help window, which stays open beside the program's windows; HELP_QUIT closes that window.
// Answers 0 when the file is not there or cannot be read, when it has no such topic, and for any other
// command.
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
BOOL WinHelp(HWND window, LPCSTR file, UINT command, DWORD data);

// ---------------------------------------------------------------------------------------------------------
// Drawing

HDC GetDC(HWND window);
int16_t ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetStockObject(int16_t index);
BOOL DeleteObject(HGDIOBJ object);
int16_t GetObject(HGDIOBJ object, int16_t size, LPVOID buffer);
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HBITMAP CreateCompatibleBitmap(HDC dc, int16_t width, int16_t height);
HBRUSH CreateSolidBrush(COLORREF color);
HPEN CreatePen(int16_t style, int16_t width, COLORREF color);
int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
BOOL BitBlt(HDC destination, int16_t x, int16_t y, int16_t width, int16_t height, HDC source, int16_t sourceX,
            int16_t sourceY, DWORD rop);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
int16_t SetBkMode(HDC dc, int16_t mode);
BOOL TextOut(HDC dc, int16_t x, int16_t y, LPCSTR text, int16_t count);
DWORD GetTextExtent(HDC dc, LPCSTR text, int16_t count);
COLORREF GetPixel(HDC dc, int16_t x, int16_t y);
DWORD MoveTo(HDC dc, int16_t x, int16_t y);
BOOL LineTo(HDC dc, int16_t x, int16_t y);
BOOL Polygon(HDC dc, const POINT* points, int16_t count);
int16_t SetMapMode(HDC dc, int16_t mode);
DWORD SetViewportOrg(HDC dc, int16_t x, int16_t y);
DWORD SetViewportExt(HDC dc, int16_t x, int16_t y);
DWORD SetWindowOrg(HDC dc, int16_t x, int16_t y);
DWORD SetWindowExt(HDC dc, int16_t x, int16_t y);

// ---------------------------------------------------------------------------------------------------------
// The input-method switch of the Japanese edition (WINNLS ordinal 16)

BOOL WINNLSEnableIME(HWND window, BOOL enable);

// ---------------------------------------------------------------------------------------------------------
// The program's entry point, which the program supplies. The platform's start-up calls it once, with the
// argument text of the command line, and the process ends with its result.

int16_t WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int16_t showCommand);
