// A separate program for the kernel tests that need a process of their own:
//   kernel_helper fails OPERATION [ARGUMENT]   exit 1 when W16_FAIL makes that call fail, else 0
//   kernel_helper write PREFIX COUNT           COUNT writes to [race] of control.ini: PREFIX<i mod 100>=i
//   kernel_helper read COUNT [PREFIX...]       COUNT reads of [race]: each time the key "sentinel", then
//                                              PREFIX<k> for a k that goes round 0 to 99. Exit 1 when the
//                                              sentinel is ever missing, a value is not one a writer wrote for
//                                              that key, or a key's value goes back to an older one.
//   kernel_helper instance DESKTOP WITNESS     takes the instance lock of MODULE "HELPER" on DESKTOP and ends
//                                              as a program ends: exit 0 when another process holds it, else 1
//                                              after holding it for a moment with the file WITNESS locked too,
//                                              or 3 when another holder of the instance lock has WITNESS.
// The write and read modes wait for their standard input to close before they start, so that a test can
// start them all at one moment.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <w16/w16.h>

#include "w16/kernel/faults.h"
#include "w16/kernel/instance_lock.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "fails" && argc >= 3) return w16::faults::ShouldFail(argv[2], argc > 3 ? argv[3] : "") ? 1 : 0;
    const auto waitForTheStart = [] {
        char byte;
        while (::read(0, &byte, 1) > 0) {
        }
    };
    if (mode == "write" && argc == 4) {
        waitForTheStart();
        const int count = std::atoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            const std::string key = argv[2] + std::to_string(i % 100);
            if (!WritePrivateProfileString("race", key.c_str(), std::to_string(i).c_str(), "control.ini")) return 1;
        }
        return 0;
    }
    if (mode == "read" && argc >= 3) {
        waitForTheStart();
        const int count = std::atoi(argv[2]);
        std::map<std::string, long> seen;  // the newest value of each key so far
        for (int i = 0; i < count; ++i) {
            char buffer[16];
            GetPrivateProfileString("race", "sentinel", "", buffer, sizeof buffer, "control.ini");
            if (std::string(buffer) != "here") return 1;
            for (int p = 3; p < argc; ++p) {
                const std::string key = argv[p] + std::to_string(i % 100);
                const int16_t n =
                    GetPrivateProfileString("race", key.c_str(), "", buffer, sizeof buffer, "control.ini");
                if (n == 0) continue;  // not written yet
                char* end = nullptr;
                const long value = std::strtol(buffer, &end, 10);
                if (*end != '\0' || value % 100 != i % 100 || value < seen[key]) {
                    std::fprintf(stderr, "kernel_helper: %s read as '%s' after %ld\n", key.c_str(), buffer, seen[key]);
                    return 1;
                }
                seen[key] = value;
            }
        }
        return 0;
    }
    if (mode == "instance" && argc == 4) {
        if (w16::AnotherInstanceRuns("HELPER", argv[2])) return 0;
        const int witness = ::open(argv[3], O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (witness < 0 || ::flock(witness, LOCK_EX | LOCK_NB) != 0) return 3;
        ::usleep(500);
        ::close(witness);
        return 1;
    }
    std::fprintf(stderr,
                 "usage: kernel_helper fails OPERATION [ARGUMENT] | write PREFIX COUNT | read COUNT [PREFIX...] | "
                 "instance DESKTOP WITNESS\n");
    return 2;
}
