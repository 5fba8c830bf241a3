// Callable instances. The original platform built a small thunk that loaded the program's data segment before
// jumping to the procedure; here every procedure already reaches its data, so the instance is the procedure
// itself. The platform still keeps count of the instances, so that a caller that forgets to free one (or frees
// one twice) shows up in tests.
#include "w16/kernel/procinstance.h"

#include <map>

#include "w16/kernel/faults.h"

namespace w16 {
namespace {

std::map<FARPROC, size_t>& LiveInstances() {
    static std::map<FARPROC, size_t> live;
    return live;
}

}  // namespace

size_t LiveProcInstanceCount() {
    size_t count = 0;
    for (const auto& [procedure, n] : LiveInstances()) count += n;
    return count;
}

bool IsLiveProcInstance(FARPROC procedure) { return LiveInstances().count(procedure) != 0; }

}  // namespace w16

FARPROC MakeProcInstance(FARPROC procedure, HINSTANCE /*instance*/) {
    if (procedure == nullptr || w16::faults::ShouldFail("MakeProcInstance")) return nullptr;
    ++w16::LiveInstances()[procedure];
    return procedure;
}

void FreeProcInstance(FARPROC procedure) {
    auto& live = w16::LiveInstances();
    const auto it = live.find(procedure);
    if (it == live.end()) return;
    if (--it->second == 0) live.erase(it);
}
