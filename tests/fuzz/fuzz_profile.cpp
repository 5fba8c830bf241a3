// libFuzzer target: the profile text editor. Built by run-fuzz.sh with clang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "profile_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem = w16::fuzz::CheckProfileEdit({reinterpret_cast<const char*>(data), size});
    if (!problem.empty()) {
        std::fprintf(stderr, "profile check failed: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
