// Scratch files for the spriteconv tests and little-endian readers that do not share the tool's code.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "spriteconv.h"

namespace sprite_test {

namespace fs = std::filesystem;

class ScratchDir : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (auto& c : name)
            if (c == '/') c = '_';
        // A folder of this run's own: the same test may run at the same time in another build or checkout.
        std::string pattern = (fs::path(::testing::TempDir()) / ("spriteconv_" + name + "_XXXXXX")).string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string WriteText(const std::string& name, const std::string& text) {
        const auto p = (dir_ / name).string();
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Runs the tool; returns its exit code and keeps what it wrote to stderr.
    int Run(const std::string& mode, const std::string& in, const std::string& out) {
        std::ostringstream err;
        const int rc = sprite::RunSpriteconv({mode, in, out}, err);
        err_ = err.str();
        return rc;
    }

    static std::vector<std::uint8_t> ReadBytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    std::string err_;
};

inline std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at) | b.at(at + 1) << 8);
}
inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Le16(b, at) | Le16(b, at + 2) << 16;
}

}  // namespace sprite_test
