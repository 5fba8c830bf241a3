#include "saver_tick.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host.h"
#include "tick_harness.h"
#include "w16/kernel/handle_ranges.h"

namespace tick_bench {

HWND StartSaver(const std::string& profile) {
    Screen();
    // A benchmark runs more than once; each run starts its saver afresh, as a new start of the program would.
    MSG m;
    if (IsWindow(saverWindow)) DestroyWindow(saverWindow);
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
        if (m.message != WM_QUIT) DispatchMessage(&m);
    UnregisterClass("WindowsScreenSaverClass", w16::kProgramInstance);
    char folder[] = "/tmp/w16-tick-bench-XXXXXX";
    if (!mkdtemp(folder)) return 0;
    setenv("W16_WINDIR", folder, 1);
    if (FILE* f = std::fopen((std::string(folder) + "/control.ini").c_str(), "wb")) {
        std::fwrite(profile.data(), 1, profile.size(), f);
        std::fclose(f);
    }
    // What WinMain does before it creates the saver window.
    hostInstance = w16::kProgramInstance;
    LoadString(hostInstance, 1007, hostTexts.saverSection, sizeof hostTexts.saverSection);
    const bool created = CreateSaverWindow(hostInstance, 0, SW_SHOWNORMAL, const_cast<LPSTR>("/s"));
    // The settings were read as the window was made; nothing is written during the run.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!created) return 0;
    // The first paint and the cursor's first move, as the message loop would take them.
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    return saverWindow;
}

void MeasureSaverTick(benchmark::State& state, const std::string& profile, int figures) {
    const HWND saver = StartSaver(profile);
    if (!saver) {
        state.SkipWithError("the saver window could not be made");
        return;
    }
    for (auto _ : state) {
        SendMessage(saver, WM_TIMER, 200, 0);
        Present();
    }
    state.SetItemsProcessed(state.iterations() * figures);
}

}  // namespace tick_bench
