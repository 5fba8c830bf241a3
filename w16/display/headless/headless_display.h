// The headless display: an in-memory screen, a virtual clock that moves only while the program waits, and
// input from a script that runs as the clock moves.
#pragma once

#include <atomic>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/cursor_place.h"
#include "w16/display/headless/headless.h"
#include "w16/display/headless/script_parser.h"
#include "w16/display/quit_signals.h"
#include "w16/display/virtual_clock.h"

namespace w16::display::headless {

class HeadlessDisplay final : public Headless {
public:
    // Settings from the environment, read when the display opens.
    HeadlessDisplay();
    explicit HeadlessDisplay(Settings settings);

    const char* Name() const override { return "headless"; }
    bool Open(Mode mode) override;
    Canvas& Screen() override { return screen_; }
    std::vector<Rect> Monitors() const override;
    void Damage(const Rect& rect) override;
    uint32_t Now() const override { return clock_.Now(); }
    bool PollEvent(InputEvent& event) override;
    bool Wait(uint32_t deadline) override;
    void CursorPos(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowCursor(bool visible) override;
    void EnableIme(bool enable) override { imeEnabled_ = enable; }
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetIcon(int width, int height, const std::vector<uint32_t>& argb) override {
        iconWidth_ = width;
        iconHeight_ = height;
        icon_ = argb;
    }
    // Every headless display of the user is one desktop, as the platform's one screen was.
    std::string Desktop() const override { return "headless"; }
    bool HasPenServices() const override { return !settings_.penLog.empty(); }
    void RecordPenCall(uint16_t flags, bool registering) override;

    bool CursorVisible() const override { return cursorVisible_; }
    bool ImeEnabled() const override { return imeEnabled_; }
    const std::string& Title() const override { return title_; }
    const std::vector<uint32_t>& Icon(int& width, int& height) const override {
        width = iconWidth_;
        height = iconHeight_;
        return icon_;
    }
    uint64_t PresentedRects() const override { return presentedRects_; }
    const std::vector<Rect>& PendingDamage() const override { return damage_; }
    bool ScriptFinished() const override { return !clock_.Giving() && next_ == commands_.size(); }

private:
    bool LoadScript();
    void TakeQuitSignal();
    void Run(const Command& command);
    InputEvent Event(InputEvent::Kind kind) const;
    void Queue(const InputEvent& event) { queue_.push_back(event); }
    void KeyDown(uint16_t vk, uint8_t modifiers);
    void KeyUp(uint16_t vk, uint8_t modifiers);
    void Type(const std::string& bytes);
    void MoveTo(int x, int y);
    void LayOut(const std::vector<Rect>& monitors);
    void Press(InputEvent::Kind kind, Button button);
    void WriteOutput(const Command& command, std::string_view bytes);
    [[noreturn]] void Stop(int line, const std::string& message) const;

    bool fromEnvironment_;
    Settings settings_;

    Canvas screen_;
    std::vector<Rect> damage_;
    uint64_t presentedRects_ = 0;

    VirtualClock clock_;
    std::deque<InputEvent> queue_;
    std::vector<Command> commands_;
    size_t next_ = 0;

    // Where the pointer is (the script moves it, and keeps it on the screen), and the cursor.
    int pointerX_ = 0;
    int pointerY_ = 0;
    CursorPlace cursor_;
    std::vector<Rect> monitors_;  // empty: one, the whole screen
    uint8_t heldModifiers_ = 0;   // shift, ctrl and alt held down by keydown
    bool cursorVisible_ = true;
    bool imeEnabled_ = true;
    std::string title_;
    int iconWidth_ = 0, iconHeight_ = 0;
    std::vector<uint32_t> icon_;

    // The program's own display (from the environment) takes the end signals, as the real screen does.
    std::atomic<bool> quitSignalled_{false};
    QuitSignals signals_{[this] {
        quitSignalled_ = true;
        quitSignalled_.notify_all();
    }};
};

}  // namespace w16::display::headless
