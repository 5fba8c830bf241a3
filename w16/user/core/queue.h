// The message queue's parts that the input and timer code share with it.
#pragma once

#include <w16/w16.h>

namespace w16::user {

// Whether a message passes a GetMessage filter (a window and its children, a range of message numbers).
bool MessageMatches(const MSG& message, HWND filter, UINT first, UINT last);

void ForgetPostedFor(HWND window);

}  // namespace w16::user
