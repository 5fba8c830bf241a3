// The message queue. Messages come out in the platform's order: posted messages, the quit message, input,
// then WM_PAINT, then WM_TIMER. When nothing is ready, GetMessage blocks in the display's wait until the
// next timer falls due or input arrives: no polling and no busy loop.
#include <deque>
#include <string>
#include <vector>

#include "w16/user/core/caret.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/input.h"
#include "w16/user/core/paint.h"
#include "w16/user/core/queue.h"
#include "w16/user/core/timer.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

std::deque<MSG> posted;
bool quitPosted = false;
int16_t quitCode = 0;
DWORD lastMessagePos = 0;
LONG lastMessageTime = 0;
std::vector<std::string> registeredNames;  // message 0xC000 + index

// The first registered message number: the platform numbers them from 0xC000 up.
constexpr UINT kFirstRegisteredMessage = 0xC000;

bool InRange(UINT message, UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    return message >= first && message <= last;
}

bool ForWindow(HWND target, HWND filter) {
    if (!filter) return true;
    return target == filter || IsChild(filter, target);
}

DWORD CursorAsLong() {
    POINT p;
    GetCursorPos(&p);
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

// The earlier of two deadlines of the display's clock, either of which may be kForever.
uint32_t Earlier(uint32_t a, uint32_t b) {
    if (a == display::Display::kForever) return b;
    if (b == display::Display::kForever) return a;
    const uint32_t now = GetTickCount();
    return static_cast<int32_t>(a - now) <= static_cast<int32_t>(b - now) ? a : b;
}

// Moves every input event that the display has ready into the platform's input queue.
void PumpDisplay() {
    if (!HasDisplay()) return;
    display::InputEvent event;
    while (TheDisplay().PollEvent(event)) HandleInputEvent(event);
}

bool TakePosted(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (MessageMatches(*it, filter, first, last)) {
            message = *it;
            if (remove) posted.erase(it);
            return true;
        }
    }
    return false;
}

bool TakeQuit(MSG& message, bool remove) {
    if (!quitPosted) return false;
    message = MSG{0, WM_QUIT, static_cast<WPARAM>(quitCode), 0, GetTickCount(), {}};
    if (remove) quitPosted = false;
    return true;
}

// One pass over the sources in their order; true with a message (WM_QUIT among them).
bool NextMessage(MSG& message, HWND filter, UINT first, UINT last, bool remove) {
    PumpDisplay();
    if (TakePosted(message, filter, first, last, remove)) return true;
    if (TakeQuit(message, remove)) return true;
    if (TakeInputMessage(message, filter, first, last, remove)) return true;
    // Input that was carried out at once (a quit request, an activation) may have posted messages.
    if (!posted.empty() || quitPosted) {
        if (TakePosted(message, filter, first, last, remove)) return true;
        if (TakeQuit(message, remove)) return true;
    }
    if (InRange(WM_PAINT, first, last)) {
        if (HWND w = NextWindowToPaint(filter)) {
            message = MSG{w, WM_PAINT, 0, 0, GetTickCount(), {}};
            return true;
        }
    }
    if (remove && TakeTimerMessage(message, filter, first, last)) return true;
    return false;
}

// Gives the message its time and cursor position. Only a message taken off the queue becomes the one that
// GetMessagePos and GetMessageTime tell of: a look ahead leaves them with the message being handled.
void Stamp(MSG& message, bool taken) {
    if (message.time == 0) message.time = GetTickCount();
    if (message.message < WM_MOUSEMOVE || message.message > WM_MBUTTONDBLCLK) {
        const DWORD pos = CursorAsLong();
        message.pt = POINT{static_cast<int16_t>(LOWORD(pos)), static_cast<int16_t>(HIWORD(pos))};
    }
    if (!taken) return;
    lastMessagePos = static_cast<DWORD>(MAKELONG(message.pt.x, message.pt.y));
    lastMessageTime = static_cast<LONG>(message.time);
}

}  // namespace

bool MessageMatches(const MSG& message, HWND filter, UINT first, UINT last) {
    return ForWindow(message.hwnd, filter) && InRange(message.message, first, last);
}

void ForgetPostedFor(HWND window) {
    for (auto it = posted.begin(); it != posted.end();) {
        if (it->hwnd == window)
            it = posted.erase(it);
        else
            ++it;
    }
}

}  // namespace w16::user

using namespace w16::user;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(window);
    if (!w || !w->procedure) return 0;
    return w->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !FindLive(window)) return FALSE;
    posted.push_back(MSG{window, message, wParam, lParam, GetTickCount(), {}});
    return TRUE;
}

void PostQuitMessage(int16_t exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last) {
    if (!message) return FALSE;
    for (;;) {
        if (NextMessage(*message, window, first, last, true)) {
            Stamp(*message, true);
            return message->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!HasDisplay()) {
            // Nothing can ever arrive without a display: end the loop rather than hang.
            *message = MSG{0, WM_QUIT, 0, 0, 0, {}};
            return FALSE;
        }
        // The caret blinks in the waits, where nothing else is ready, and never as a message.
        TheDisplay().Wait(Earlier(NextTimerDue(), NextCaretBlink()));
        BlinkCaret();
    }
}

BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT flags) {
    if (!message) return FALSE;
    const bool remove = (flags & PM_REMOVE) != 0;
    if (!NextMessage(*message, window, first, last, remove)) return FALSE;
    Stamp(*message, remove);
    return TRUE;
}

BOOL TranslateMessage(const MSG* message) {
    // Characters come from the display already translated (a keyboard's or an input method's committed
    // text), so there is nothing left to make of a key message but to say that it was one.
    if (!message) return FALSE;
    switch (message->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: return TRUE;
        default: return FALSE;
    }
}

LONG DispatchMessage(const MSG* message) {
    if (!message) return 0;
    if (message->message == WM_TIMER && message->lParam) {
        // A timer with a procedure of its own calls it instead of the window procedure.
        auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
        procedure(message->hwnd, WM_TIMER, message->wParam, GetTickCount());
        return 0;
    }
    if (!message->hwnd) return 0;
    return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

UINT RegisterWindowMessage(LPCSTR name) {
    if (!name || !*name) return 0;
    for (size_t i = 0; i < registeredNames.size(); ++i)
        if (lstrcmpi(registeredNames[i].c_str(), name) == 0) return static_cast<UINT>(kFirstRegisteredMessage + i);
    if (registeredNames.size() >= 0x3FFF) return 0;
    registeredNames.emplace_back(name);
    return static_cast<UINT>(kFirstRegisteredMessage + registeredNames.size() - 1);
}

DWORD GetMessagePos() { return lastMessagePos; }

LONG GetMessageTime() { return lastMessageTime; }

DWORD GetTickCount() { return HasDisplay() ? TheDisplay().Now() : 0; }
