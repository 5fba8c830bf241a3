// A control.ini of 36 MB in a folder of its own (2,500,000 short keys and a line of 6 MB before the saver's
// section, as a file that something else filled might be): what one integer read costs, the key at the end,
// and what a write of that key costs. The peak resident memory of the process goes beside, in megabytes: a
// reader holds the file's bytes and not much more, a writer the file twice.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <w16/w16.h>

namespace {

struct LargeProfile {
    LargeProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "w16-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        ::setenv("W16_WINDIR", folder.c_str(), 1);
        // Written a piece at a time, so that the peak memory is the calls' and not this set-up's.
        std::ofstream out(folder + "/control.ini", std::ios::binary);
        out << "[other]\n";
        for (int i = 0; i < 2500000; ++i) out << 'k' << i % 1000 << '=' << i << '\n';
        out << "long=";
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 6; ++i) out << block;
        out << "\n[ScreenSaver.Kunura]\nPWProtected=1\n";
        out.close();
        bytes = std::filesystem::file_size(folder + "/control.ini");
    }
    ~LargeProfile() { std::filesystem::remove_all(folder); }
    std::string folder;
    size_t bytes = 0;
};

LargeProfile& Profile() {
    static LargeProfile profile;
    return profile;
}

double PeakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadAnIntegerAtTheEnd(benchmark::State& state) {
    const LargeProfile& profile = Profile();
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileInt("ScreenSaver.Kunura", "PWProtected", 0, "control.ini"));
    state.counters["file_MB"] = static_cast<double>(profile.bytes) / (1 << 20);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ReadAnIntegerAtTheEnd)->Unit(benchmark::kMillisecond);

void BM_WriteAnIntegerAtTheEnd(benchmark::State& state) {
    const LargeProfile& profile = Profile();
    int value = 0;
    for (auto _ : state)
        WritePrivateProfileString("ScreenSaver.Kunura", "PWProtected", (value++ % 2) ? "1" : "0", "control.ini");
    state.counters["file_MB"] = static_cast<double>(profile.bytes) / (1 << 20);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WriteAnIntegerAtTheEnd)->Unit(benchmark::kMillisecond);

}  // namespace
