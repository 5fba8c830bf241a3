#include "w16/user/core/desktop.h"

#include <vector>

#include "w16/display/canvas.h"
#include "w16/formats/dib.h"
#include "w16/gdi/screen.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/modules.h"
#include "w16/kernel/resources.h"
#include "w16/user/core/describe.h"
#include "w16/user/core/monitors.h"
#include "w16/user/core/paint.h"
#include "w16/user/core/visible.h"
#include "w16/winnls/ime.h"

namespace w16::user {

namespace {

display::Display* attached = nullptr;

class TreeDescriber : public display::Client {
public:
    std::string DescribeWindows() override { return DescribeWindowTree(); }
};

TreeDescriber describer;

// The pen services' one procedure, which the display records.
void RegisterPenApp(WORD flags, BOOL registering) {
    if (attached) attached->RecordPenCall(flags, registering != 0);
}

const modules::Procedure kPenProcedures[] = {{"RegisterPenApp", reinterpret_cast<FARPROC>(&RegisterPenApp)}};

// The program's icon is the first icon among its resources, as the platform's desktop shows a program by it;
// the display shows it beside the program's windows, clear where the icon is transparent. One that does not
// decode is left out: the program says so itself when it loads it.
void ShowProgramIcon(display::Display& display) {
    const resources::Table* table = resources::Program();
    if (!table) return;
    for (uint32_t i = 0; i < table->entryCount; ++i) {
        const resources::Entry& entry = table->entries[i];
        if (entry.type != resources::kTypeIcon) continue;
        dib::Image image, mask;
        const char* error = "";
        if (!dib::DecodeIconDib({entry.data, entry.size}, image, mask, error)) return;
        std::vector<uint32_t> argb(image.pixels.size());
        for (size_t p = 0; p < argb.size(); ++p) argb[p] = mask.pixels[p] ? 0 : 0xFF000000u | image.pixels[p];
        display.SetIcon(image.width, image.height, argb);
        return;
    }
}

}  // namespace

void OpenDesktop(display::Display& display, display::Mode mode) {
    attached = &display;
    display.SetClient(&describer);
    gdi::AttachScreen(&display, &WindowViews());
    winnls::AttachDisplay(&display);
    if (display.HasPenServices()) modules::Provide(handles::kPenModule, kPenProcedures);
    TreeChanged();
    RememberScreen();
    ShowProgramIcon(display);
    if (mode == display::Mode::Configure) ExposeScreenArea(ScreenBounds());
}

void CloseDesktop() {
    if (attached) attached->SetClient(nullptr);
    modules::Withdraw(handles::kPenModule);
    winnls::AttachDisplay(nullptr);
    gdi::AttachScreen(nullptr, nullptr);
    attached = nullptr;
    TreeChanged();
}

bool HasDisplay() { return attached != nullptr; }

display::Display& TheDisplay() { return *attached; }

Rect ScreenBounds() {
    if (!attached) return Rect{};
    return attached->Screen().Bounds();
}

}  // namespace w16::user
