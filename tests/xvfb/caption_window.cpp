// A program of the platform with one captioned top-level window, for the configure-mode tests until the
// savers' configuration dialogs are there: the desktop window must carry the active window's caption as its
// title, and show the window as the window system draws it. Alt+F4 closes it and ends the program.
#include <w16/w16.h>

static LRESULT CaptionWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

int16_t WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int16_t showCommand) {
    WNDCLASS windowClass = {};
    HWND window;
    MSG message;

    (void)previousInstance;
    (void)commandLine;
    windowClass.lpfnWndProc = CaptionWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    windowClass.lpszClassName = "CaptionWindow";
    if (!RegisterClass(&windowClass)) return 1;

    window = CreateWindow("CaptionWindow", "設定テスト", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 30, 240, 120, 0,
                          0, instance, NULL);
    if (!window) return 1;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return (int16_t)message.wParam;
}
