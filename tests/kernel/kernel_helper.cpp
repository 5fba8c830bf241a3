// A separate program for the kernel tests that need a process of their own:
//   kernel_helper fails OPERATION [ARGUMENT]   exit 1 when W16_FAIL makes that call fail, else 0
//   kernel_helper write PREFIX COUNT           COUNT writes to [race] of control.ini: PREFIX<i mod 100>=i
//   kernel_helper read COUNT                   COUNT reads of [race] sentinel; exit 1 if one ever misses
#include <cstdio>
#include <cstdlib>
#include <string>

#include <w16/w16.h>

#include "w16/kernel/faults.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "fails" && argc >= 3) return w16::faults::ShouldFail(argv[2], argc > 3 ? argv[3] : "") ? 1 : 0;
    if (mode == "write" && argc == 4) {
        const int count = std::atoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            const std::string key = argv[2] + std::to_string(i % 100);
            if (!WritePrivateProfileString("race", key.c_str(), std::to_string(i).c_str(), "control.ini")) return 1;
        }
        return 0;
    }
    if (mode == "read" && argc == 3) {
        const int count = std::atoi(argv[2]);
        for (int i = 0; i < count; ++i) {
            char buffer[16];
            GetPrivateProfileString("race", "sentinel", "", buffer, sizeof buffer, "control.ini");
            if (std::string(buffer) != "here") return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: kernel_helper fails OPERATION [ARGUMENT] | write PREFIX COUNT | read COUNT\n");
    return 2;
}
