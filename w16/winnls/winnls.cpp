// The input-method switch of the Japanese edition. The state is the whole system's, not a window's; the
// display is told so that a real screen can turn text input on and off with it. The platform starts with the
// input method on; W16_IME=0 starts it off.
#include <cstdlib>
#include <cstring>

#include <w16/w16.h>

#include "w16/user/platform.h"
#include "w16/user/window_view.h"

namespace w16::user {

namespace {

bool InitialState() {
    const char* v = std::getenv("W16_IME");
    return !(v && std::strcmp(v, "0") == 0);
}

bool imeOn = InitialState();

}  // namespace

bool ImeEnabled() { return imeOn; }

}  // namespace w16::user

BOOL WINNLSEnableIME(HWND, BOOL enable) {
    using namespace w16::user;
    const BOOL previous = imeOn ? TRUE : FALSE;
    imeOn = enable != 0;
    if (HasDisplay()) TheDisplay().EnableIme(imeOn);
    return previous;
}
