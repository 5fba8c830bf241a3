// System metrics, from the window system's table of them; the pen services' module when the display offers
// them.
#include <w16/w16.h>

#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/modules.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/metrics.h"

using namespace w16::user;

// The screen's bounds are read afresh on each call, so a caller sees a changed screen size at
// once; the other sizes are compile-time constants shared with the painting code.
int16_t GetSystemMetrics(int16_t index) {
    const Rect screen = ScreenBounds();
    switch (index) {
        case SM_CXSCREEN: return static_cast<int16_t>(screen.right);
        case SM_CYSCREEN: return static_cast<int16_t>(screen.bottom);
        case SM_CXBORDER:
        case SM_CYBORDER: return metrics::kBorder;
        // Not what a caption adds to a window's height: with the dialog frame the top inset is 4 +
        // 19 = 23, not 4 + 20.
        case SM_CYCAPTION: return metrics::kCaption;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return metrics::kDialogFrame;
        case SM_CXICON:
        case SM_CYICON: return metrics::kIcon;
        case SM_CXCURSOR:
        case SM_CYCURSOR: return metrics::kCursor;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK: return metrics::kDoubleClickDistance;
        // The answer is the module's handle itself, not a yes or no.
        case SM_PENWINDOWS: return w16::modules::IsPresent(w16::handles::kPenModule) ? w16::handles::kPenModule : 0;
        default: return 0;
    }
}
