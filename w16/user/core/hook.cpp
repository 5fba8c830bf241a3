// The message-filter hook. Each installed hook gets the one installed before it as its chain, which it hands
// on to DefHookProc; every modal loop offers its messages to the newest hook through CallMsgFilter.
#include <algorithm>
#include <vector>

#include <w16/w16.h>

namespace w16::user {

namespace {

std::vector<FARPROC> filterHooks;  // oldest first

}  // namespace

}  // namespace w16::user

using namespace w16::user;

FARPROC SetWindowsHook(int16_t hookId, FARPROC procedure) {
    if (hookId != WH_MSGFILTER || !procedure) return nullptr;
    const FARPROC previous = filterHooks.empty() ? nullptr : filterHooks.back();
    filterHooks.push_back(procedure);
    return previous;
}

BOOL UnhookWindowsHook(int16_t hookId, FARPROC procedure) {
    if (hookId != WH_MSGFILTER) return FALSE;
    auto it = std::find(filterHooks.begin(), filterHooks.end(), procedure);
    if (it == filterHooks.end()) return FALSE;
    filterHooks.erase(it);
    return TRUE;
}

DWORD DefHookProc(int16_t code, WPARAM wParam, LPARAM lParam, FARPROC* nextHook) {
    if (!nextHook || !*nextHook) return 0;
    // Only a hook that is still installed is called along the chain.
    if (std::find(filterHooks.begin(), filterHooks.end(), *nextHook) == filterHooks.end()) return 0;
    return reinterpret_cast<HOOKPROC>(*nextHook)(code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG message, int16_t code) {
    if (!message || filterHooks.empty()) return FALSE;
    const auto hook = reinterpret_cast<HOOKPROC>(filterHooks.back());
    return hook(code, 0, reinterpret_cast<LPARAM>(message)) ? TRUE : FALSE;
}
