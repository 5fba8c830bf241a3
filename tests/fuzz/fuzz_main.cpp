// The libFuzzer entry of one fuzz target, W16_FUZZ_TARGET, whose check is linked in. An input that fails the
// check aborts, so that libFuzzer keeps it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const w16::fuzz::CheckFunction check = w16::fuzz::FindCheck(W16_FUZZ_TARGET);
    if (!check) {
        std::fprintf(stderr, "%s: no check of that name is linked in\n", W16_FUZZ_TARGET);
        std::abort();
    }
    const std::string problem = check({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", W16_FUZZ_TARGET, problem.c_str());
        std::abort();
    }
    return 0;
}
