// The cursor that shows: WM_SETCURSOR's default restores it, the window dump reports it.
#pragma once

#include <w16/w16.h>

namespace w16::user {

HCURSOR CurrentCursor();

}  // namespace w16::user
