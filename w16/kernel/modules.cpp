/*
 * Maps a module handle to its procedures and lets GetProcAddress find one by name. Provide
 * withdraws the handle's old entry before adding the new one, so a handle is listed at most once
 * and Lookup's first match is its only one.
 */
#include "w16/kernel/modules.h"

#include <algorithm>
#include <vector>

namespace w16::modules {

namespace {

struct Module {
    HMODULE handle;
    std::span<const Procedure> procedures;
};

std::vector<Module> present;

std::vector<Module>::iterator Lookup(HMODULE handle) {
    return std::find_if(present.begin(), present.end(), [handle](const Module& m) { return m.handle == handle; });
}

}  // namespace

void Provide(HMODULE module, std::span<const Procedure> procedures) {
    Withdraw(module);
    present.push_back(Module{module, procedures});
}

void Withdraw(HMODULE module) {
    if (const auto it = Lookup(module); it != present.end()) present.erase(it);
}

bool IsPresent(HMODULE module) { return Lookup(module) != present.end(); }

}  // namespace w16::modules

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // An ordinal passed in place of a name is no readable pointer, so it must be refused before
    // lstrcmpi.
    if (!name || IS_INTRESOURCE(name)) return nullptr;
    const auto it = w16::modules::Lookup(module);
    if (it == w16::modules::present.end()) return nullptr;
    for (const w16::modules::Procedure& p : it->procedures)
        if (lstrcmpi(p.name, name) == 0) return p.address;
    return nullptr;
}
