/*
 * Holds the one display the window system is attached to and connects the drawing layer, the input
 * method and the window dump to it. OpenDesktop makes the links and CloseDesktop undoes them; in
 * between, the display is reached through `attached`, which is borrowed, so the display must
 * outlive that span.
 */
#include "w16/user/desktop.h"

#include "w16/display/canvas.h"
#include "w16/gdi/screen.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/modules.h"
#include "w16/user/describe.h"
#include "w16/user/paint.h"
#include "w16/user/visible.h"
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

}  // namespace

void OpenDesktop(display::Display& display, display::Mode mode) {
    // Set first, because ScreenBounds below reads it.
    attached = &display;
    display.SetClient(&describer);
    gdi::AttachScreen(&display, &WindowViews());
    winnls::AttachDisplay(&display);
    if (display.HasPenServices()) modules::Provide(handles::kPenModule, kPenProcedures);
    TreeChanged();
    if (mode == display::Mode::Configure) ExposeScreenArea(ScreenBounds());
}

void CloseDesktop() {
    // Needs the pointer still set, so `attached` is cleared only further down.
    if (attached) attached->SetClient(nullptr);
    modules::Withdraw(handles::kPenModule);
    winnls::AttachDisplay(nullptr);
    gdi::AttachScreen(nullptr, nullptr);
    attached = nullptr;
    TreeChanged();
}

bool HasDisplay() { return attached != nullptr; }

// Call only while HasDisplay is true: there is no null check here.
display::Display& TheDisplay() { return *attached; }

Rect ScreenBounds() {
    if (!attached) return Rect{};
    return attached->Screen().Bounds();
}

}  // namespace w16::user
