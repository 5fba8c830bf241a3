// The SDL display: the real screen. Saver mode covers every monitor with one window (or draws into the
// window that xscreensaver hands over); configure mode shows the virtual desktop in a window of its own.
#pragma once

#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "w16/display/display.h"
#include "w16/display/quit_signals.h"
#include "w16/display/sdl/events.h"
#include "w16/display/sdl/input_hold.h"
#include "w16/display/sdl/on_top.h"
#include "w16/display/sdl/settings.h"
#include "w16/display/sdl/window_screen.h"

struct _XDisplay;

namespace w16::display::sdl {

class SdlDisplay final : public Display {
public:
    SdlDisplay() = default;
    ~SdlDisplay() override;

    const char* Name() const override { return "sdl"; }
    bool Open(Mode mode) override;
    Canvas& Screen() override { return screen_.Screen(); }
    std::vector<Rect> Monitors() const override;
    void Damage(const Rect& rect) override { screen_.Damage(rect); }
    uint32_t Now() const override;
    bool PollEvent(InputEvent& event) override;
    bool Wait(uint32_t deadline) override;
    void CursorPos(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool CursorKnown() const override { return translator_.CursorKnown(); }
    void EnableIme(bool enable) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(int width, int height, const std::vector<uint32_t>& argb) override;
    std::string Desktop() const override;

private:
    static void PostQuit();
    bool OpenSaverWindow();
    bool OpenHostWindow();
    bool OpenDesktopWindow();
    void PlaceCursor(int scale);
    void GrabInput();
    void Handle(const SDL_Event& event);
    void HandleSaverWindow(const SDL_Event& event);  // the full-screen saver's window on X11
    void FollowLayout();                             // ... after a change of the screen's layout
    void Present();
    void Drain();       // reads what has come in, then takes SDL's queue
    void TakeQueued();  // takes SDL's queue
    bool WaitOnX11(uint32_t deadline);
    void Close(bool ending = true);

    Settings settings_;
    QuitSignals signals_{PostQuit};
    Mode mode_ = Mode::Saver;
    bool sdlStarted_ = false;
    bool hosted_ = false;       // drawing into xscreensaver's window
    bool hostGone_ = false;     // ... which its owner has destroyed
    bool wayland_ = false;      // on a Wayland compositor
    _XDisplay* x11_ = nullptr;  // the X connection, on X11
    bool pumpAtEveryWake_ = false;
    uint32_t pumped_ = 0;  // SDL_GetTicks at the last read of the connection
    SDL_Window* window_ = nullptr;
    uint32_t startTicks_ = 0;
    WindowScreen screen_;
    EventTranslator translator_;
    // The full-screen saver's window on X11: its keyboard and pointer, its place on top, the monitors it
    // covers.
    InputHold hold_;
    OnTop onTop_;
    std::vector<Rect> monitors_;
    int rootWidth_ = 0, rootHeight_ = 0;  // the size the window covers
    std::deque<InputEvent> queue_;
};

}  // namespace w16::display::sdl
