// The unlock prompt's cost in a protected TOVARA, the program's own code and resources on the 1920 x 1080
// headless screen: from the key that ends the saver to the prompt on the screen (the key to the saver window,
// its close gate, the protection flag read, the prompt made, initialised, painted and presented), and one
// keystroke in the prompt's password field to the field presented again.
//
// Both are timed in the process's CPU time, by hand: the prompt is modal, so the end of the first is seen by
// a message-filter hook at the first message of the prompt's loop after the screen was presented, and the
// keystrokes run inside that loop.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "full_screen.h"
#include "host.h"
#include "protected_profile.h"
#include "w16/kernel/handle_ranges.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the message loop would do with what is waiting: dispatch it, and show the screen before it waits.
void Settle() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
        if (m.message != WM_QUIT) DispatchMessage(&m);
    Screen().Wait(Screen().Now());
}

// The protected saver as the start-up makes it, with a password stored, in a settings folder of its own that
// stays for the run: the close gate reads the protection flag at every input.
HWND ProtectedSaver() {
    Screen();
    static const HWND saver = [] {
        static char folder[] = "/tmp/w16-unlock-bench-XXXXXX";
        if (!mkdtemp(folder)) return HWND(0);
        setenv("W16_WINDIR", folder, 1);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        const std::string profile = support::ProtectedProfile("ScreenSaver.Tovara");
        if (FILE* f = std::fopen((std::string(folder) + "/control.ini").c_str(), "wb")) {
            std::fwrite(profile.data(), 1, profile.size(), f);
            std::fclose(f);
        }
        hostInstance = w16::kProgramInstance;
        LoadString(hostInstance, 1007, hostTexts.saverSection, sizeof hostTexts.saverSection);
        if (!CreateSaverWindow(hostInstance, 0, SW_SHOWNORMAL, const_cast<LPSTR>("/s"))) return HWND(0);
        Settle();
        return saverWindow;
    }();
    return saver;
}

// What the bench does inside the prompt, called once at the first message of its loop after the screen was
// presented with the prompt on it.
std::function<void(HWND prompt)> insidePrompt;
uint64_t presentedBeforeTheKey = 0;

DWORD InsidePromptHook(int16_t code, WPARAM, LPARAM) {
    if (code != MSGF_DIALOGBOX || !insidePrompt || Screen().PresentedRects() == presentedBeforeTheKey) return 0;
    const auto inside = std::move(insidePrompt);
    insidePrompt = nullptr;
    inside(GetActiveWindow());
    return 0;
}

// The prompt comes up on a key press, whose CPU time goes into `pressed`; the saver runs on when the prompt
// ends with no.
void PressAKey(HWND saver, std::function<void(HWND prompt)> inside, double* pressed = nullptr) {
    static const FARPROC hook = [] {
        const auto procedure = reinterpret_cast<FARPROC>(InsidePromptHook);
        SetWindowsHook(WH_MSGFILTER, procedure);
        return procedure;
    }();
    (void)hook;
    Settle();
    presentedBeforeTheKey = Screen().PresentedRects();
    insidePrompt = std::move(inside);
    if (pressed) *pressed = CpuSeconds();
    SendMessage(saver, WM_KEYDOWN, 'A', 1);
    Settle();
}

void BM_PromptOnScreenAfterTheKey(benchmark::State& state) {
    const HWND saver = ProtectedSaver();
    if (!saver) {
        state.SkipWithError("the saver window could not be made");
        return;
    }
    for (auto _ : state) {
        double pressed = 0, shown = 0;
        PressAKey(
            saver,
            [&shown](HWND prompt) {
                shown = CpuSeconds();
                EndDialog(prompt, 0);
            },
            &pressed);
        if (shown == 0) {
            state.SkipWithError("the prompt never showed");
            return;
        }
        state.SetIterationTime(shown - pressed);
    }
}
BENCHMARK(BM_PromptOnScreenAfterTheKey)->UseManualTime()->Unit(benchmark::kMillisecond);

bool Within(const w16::display::Rect& r, const RECT& field) {
    return r.left >= field.left && r.top >= field.top && r.right <= field.right && r.bottom <= field.bottom;
}

// A letter and Backspace in turn, each sent to the focused field as the dialog keyboard passes it on, then
// the field's painting and the screen shown; the rectangles shown are counted, and those outside the field.
void BM_PromptKeystroke(benchmark::State& state) {
    const HWND saver = ProtectedSaver();
    if (!saver) {
        state.SkipWithError("the saver window could not be made");
        return;
    }
    bool ran = false;
    PressAKey(saver, [&](HWND prompt) {
        ran = true;
        const HWND field = GetDlgItem(prompt, 107);
        RECT bounds;
        GetWindowRect(field, &bounds);
        uint64_t presented = Screen().PresentedRects(), outside = 0;
        bool letter = true;
        for (auto _ : state) {
            const double start = CpuSeconds();
            SendMessage(field, WM_CHAR, letter ? 'a' : '\b', 1);
            MSG m;
            while (PeekMessage(&m, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&m);
            for (const w16::display::Rect& r : Screen().PendingDamage())
                if (!Within(r, bounds)) outside++;
            Screen().Wait(Screen().Now());
            state.SetIterationTime(CpuSeconds() - start);
            letter = !letter;
        }
        presented = Screen().PresentedRects() - presented;
        state.counters["rects presented"] =
            benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kAvgIterations);
        state.counters["outside the field"] = static_cast<double>(outside);
        EndDialog(prompt, 0);
    });
    if (!ran) state.SkipWithError("the prompt never showed");
}
BENCHMARK(BM_PromptKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
