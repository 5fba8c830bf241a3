// The saver module half of the host's test programs: a window procedure that leaves everything to the host,
// a configuration dialog that ends at once, and the title. It lets the host's own code link and run on its
// own, without either saver.
#include "test_module.h"
#include "host.h"

char saverTitle[40] = "HostTest";

LRESULT SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) LoadHostStrings();
    return DefaultSaverProc(window, message, wParam, lParam);
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

// What the start-up's tests ask of the configuration hook, and what it saw.
int16_t configClassesAnswer = 1;
int16_t configClassesCalls;
HINSTANCE configClassesInstance;

int16_t RegisterConfigClasses(HINSTANCE instance) {
    configClassesCalls++;
    configClassesInstance = instance;
    return configClassesAnswer;
}
