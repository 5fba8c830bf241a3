/*
 * Holds one input-method flag shared by all windows, and repeats it to the attached display on
 * attaching and on every set.
 */
#include "w16/winnls/ime.h"

#include "w16/kernel/environment.h"

#include <cstdlib>
#include <cstring>

#include <w16/w16.h>

namespace w16::winnls {

namespace {

bool InitialState() {
    const char* v = environment::Variable("W16_IME");
    // Only exactly "0" gives false; a null or "00" gives true.
    return !(v && std::strcmp(v, "0") == 0);
}

bool imeOn = InitialState();
display::Display* told = nullptr;

}  // namespace

bool ImeEnabled() { return imeOn; }

void AttachDisplay(display::Display* display) {
    told = display;
    if (told) told->EnableIme(imeOn);
}

}  // namespace w16::winnls

BOOL WINNLSEnableIME(HWND, BOOL enable) {
    using namespace w16::winnls;
    // Taken before the overwrite, since the caller gets the old state.
    const BOOL previous = imeOn ? TRUE : FALSE;
    imeOn = enable != 0;
    if (told) told->EnableIme(imeOn);
    return previous;
}
