// The program's start: pen registration, the help key, and the choice between running the saver and showing
// its configuration dialog, which the platform makes by the switch it passes ("/s" or "/c").
#include <w16/w16.h>

#include "host.h"

HINSTANCE hostInstance;
HWND saverWindow;
UINT helpMessage;
FARPROC helpHookProc;
FARPROC helpHookChain;

// The pen services' registration procedure, called through the address that the pen module gives.
typedef void (*PENAPPPROC)(WORD flags, BOOL registerApp);

#define PEN_APP_FLAGS 1

// What the argument text asks for.
#define RUN_SAVER 0
#define RUN_CONFIGURE_OWNED 1  // the configuration dialog, owned by the window active at that moment
#define RUN_CONFIGURE_ALONE 2  // the configuration dialog with no owner

static const char saverClassName[] = "WindowsScreenSaverClass";

// The whole argument text decides, letter case aside: a blank or any further character around a switch
// makes it an unknown argument, which opens the configuration dialog on its own.
static int16_t ChooseMode(LPCSTR commandLine)
{
    static const char* const switches[] = { "/s", "-s", "s", "/c", "-c", "c" };
    static const int16_t modes[] = { RUN_SAVER,           RUN_SAVER,           RUN_SAVER,
                                     RUN_CONFIGURE_OWNED, RUN_CONFIGURE_OWNED, RUN_CONFIGURE_OWNED };
    int16_t i;

    for (i = 0; i < (int16_t)(sizeof switches / sizeof switches[0]); i++) {
        if (lstrcmpi(commandLine, switches[i]) == 0)
            return modes[i];
    }
    return RUN_CONFIGURE_ALONE;
}

// Runs the saver window's messages until the window is destroyed, which posts the quit message.
static int16_t RunSaverLoop()
{
    MSG msg;

    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int16_t)msg.wParam;
}

int16_t WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int16_t showCommand)
{
    HMODULE penModule;
    PENAPPPROC registerPenApp = NULL;
    int16_t exitCode;
    int16_t mode;

    hostInstance = instance;

    penModule = (HMODULE)GetSystemMetrics(SM_PENWINDOWS);
    if (penModule)
        registerPenApp = (PENAPPPROC)(void (*)())GetProcAddress(penModule, "RegisterPenApp");
    if (registerPenApp)
        registerPenApp(PEN_APP_FLAGS, TRUE);

    LoadString(instance, SAVER_SECTION_STRING, hostTexts.saverSection, sizeof hostTexts.saverSection);

    // The help message is named after the saver's section, so every instance of one program shares it.
    helpMessage = RegisterWindowMessage(hostTexts.saverSection);
    if (helpMessage) {
        helpHookProc = MakeProcInstance(PROCEDURE(HELPMESSAGEFILTERHOOKFUNCTION), hostInstance);
        helpHookChain = SetWindowsHook(WH_MSGFILTER, helpHookProc);
    }

    mode = ChooseMode(commandLine);
    if (mode == RUN_SAVER) {
        exitCode = 0;
        if (CreateSaverWindow(instance, previousInstance, showCommand, commandLine))
            exitCode = RunSaverLoop();
    } else {
        exitCode = RunConfiguration(instance, mode == RUN_CONFIGURE_OWNED);
    }

    if (registerPenApp)
        registerPenApp(PEN_APP_FLAGS, FALSE);
    if (helpMessage) {
        UnhookWindowsHook(WH_MSGFILTER, helpHookProc);
        FreeProcInstance(helpHookProc);
    }
    return exitCode;
}

// Only one saver runs at a time: a second start while the first covers the screen does nothing. The show
// command and the argument text are not needed, for the window always covers the whole screen.
int16_t CreateSaverWindow(HINSTANCE instance, HINSTANCE previousInstance, int16_t, LPSTR)
{
    WNDCLASS wc;

    if (previousInstance)
        return 0;

    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = SCREENSAVERPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(SAVER_ICON));
    wc.hCursor = 0;
    wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = saverClassName;
    if (!RegisterClass(&wc))
        return 0;

    saverWindow = CreateWindowEx(WS_EX_TOPMOST, saverClassName, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, instance, NULL);
    return saverWindow ? 1 : 0;
}

int16_t RunConfiguration(HINSTANCE instance, BOOL ownedByActive)
{
    FARPROC dialogProc;
    HWND owner;

    dialogProc = MakeProcInstance(PROCEDURE(SCREENSAVERCONFIGUREDIALOG), instance);
    if (!dialogProc)
        return 0;

    owner = ownedByActive ? GetActiveWindow() : 0;
    if (RegisterConfigClasses(instance)) {
        saverWindow = 0;
        DialogBox(instance, MAKEINTRESOURCE(CONFIGURE_DIALOG), owner, DIALOGPROCEDURE(dialogProc));
    }
    FreeProcInstance(dialogProc);
    return 1;
}

// Walks up from the window that has the focus to the dialog that holds it, so that F1 reaches the dialog
// whichever of its controls has the focus.
static HWND DialogOfWindow(HWND window)
{
    HWND parent;

    while (HIWORD(GetWindowLong(window, GWL_STYLE)) & HIWORD(WS_CHILD)) {
        parent = (HWND)GetWindowWord(window, GWW_HWNDPARENT);
        if (!parent)
            break;
        window = parent;
    }
    return window;
}

// F1 in any dialog of the program becomes the help message, posted to the dialog, and the key itself goes
// no further. In message boxes and menus F1 is an ordinary key.
DWORD HELPMESSAGEFILTERHOOKFUNCTION(int16_t code, WPARAM wParam, LPARAM lParam)
{
    LPMSG msg = (LPMSG)lParam;

    if (code < 0)
        return DefHookProc(code, wParam, lParam, &helpHookChain);
    if (code != MSGF_DIALOGBOX)
        return 0;

    // A key message that names no window has no dialog to ask for help; it goes on like any other.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && msg->hwnd) {
        PostMessage(DialogOfWindow(msg->hwnd), helpMessage, 0, 0);
        return 1;
    }
    return DefHookProc(code, wParam, lParam, &helpHookChain);
}
