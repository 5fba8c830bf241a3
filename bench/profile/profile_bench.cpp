// A control.ini of 36 MB in a folder of its own (2,500,000 short keys and a line of 6 MB before the saver's
// section, as a file that something else filled might be): what one integer read costs, the key at the end,
// and what a write of that key costs. The peak resident memory of the process goes beside, in megabytes: a
// reader holds the file's bytes and not much more, a writer the file twice.
//
// Then files of 1, 10 and 30 MB of short keys whose lines end in LF, CR LF or CR alone, the saver's key at
// the end: a read of each. Its bytes a second stay the same from 1 MB to 30 MB, whatever ends the lines: a
// read is linear in the file's size.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// A folder of its own with a control.ini of about `megabytes` MB of lines ended by `ending`.
struct EndedProfile {
    EndedProfile(const std::string& ending, int megabytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "w16-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::ofstream out(folder + "/control.ini", std::ios::binary);
        out << "[other]" << ending;
        const size_t size = static_cast<size_t>(megabytes) << 20;
        for (int i = 0; static_cast<size_t>(out.tellp()) < size; ++i) out << 'k' << i % 1000 << '=' << i << ending;
        out << "[ScreenSaver.Kunura]" << ending << "PWProtected=1" << ending;
        out.close();
        bytes = std::filesystem::file_size(folder + "/control.ini");
    }
    ~EndedProfile() { std::filesystem::remove_all(folder); }
    std::string folder;
    size_t bytes = 0;
};

const char* const kEndings[] = {"\n", "\r\n", "\r"};
const char* const kEndingNames[] = {"LF", "CRLF", "CR"};

void BM_ReadAtTheEndOfLinesEndedBy(benchmark::State& state) {
    const int ending = static_cast<int>(state.range(0));
    const int megabytes = static_cast<int>(state.range(1));
    const EndedProfile profile(kEndings[ending], megabytes);
    const std::string previous = std::getenv("W16_WINDIR") ? std::getenv("W16_WINDIR") : "";
    ::setenv("W16_WINDIR", profile.folder.c_str(), 1);
    for (auto _ : state) {
        const UINT flag = GetPrivateProfileInt("ScreenSaver.Kunura", "PWProtected", 0, "control.ini");
        if (flag != 1) state.SkipWithError("the key at the end did not read");
        benchmark::DoNotOptimize(flag);
    }
    ::setenv("W16_WINDIR", previous.c_str(), 1);
    state.SetLabel(kEndingNames[ending]);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(profile.bytes));
    state.counters["file_MB"] = static_cast<double>(profile.bytes) / (1 << 20);
}
BENCHMARK(BM_ReadAtTheEndOfLinesEndedBy)
    ->ArgsProduct({{0, 1, 2}, {1, 10, 30}})
    ->ArgNames({"ending", "MB"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
