// The checks of the fuzz targets. A check takes one input's bytes and answers an empty text when the input
// passes, else what went wrong. Each checks/NAME.cpp registers its check under NAME, the name of its target
// and of its folders under corpus/ and regressions/. libFuzzer drives one check alone (fuzz_main.cpp, built
// with clang); the replay test runs every kept input of every target through its check with the main
// compiler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace w16::fuzz {

using CheckFunction = std::string (*)(std::string_view input);

struct Registered {
    Registered(const char* name, CheckFunction check);
};

// The check registered under `name`; null when there is none.
CheckFunction FindCheck(std::string_view name);
// Every registered name, sorted.
std::vector<std::string> CheckNames();

}  // namespace w16::fuzz
