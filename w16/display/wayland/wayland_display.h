// The full-screen saver on a Wayland compositor, drawn by the display's own Wayland client: a full-screen
// surface on every output (output_surface.h), each showing the part of the screen that lies on its output,
// with the outputs laid out on the screen as the compositor places them on the desktop, as monitors are on X11;
// an output that comes while the saver runs gets its surface too, one that goes takes its surface with it, and
// the screen grows or shrinks to reach the outputs (DisplayChanged). Input
// comes from the seat on any of the surfaces. The configuration's windowed desktop stays on the SDL display
// (sdl/sdl_display.h), where SDL's window has what it needs (a frame drawn by libdecor, text input): SDL
// loads OpenGL for every window on Wayland, tens of megabytes that a saver drawing into shared memory of its
// own never uses.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "w16/display/damage.h"
#include "w16/display/display.h"
#include "w16/display/quit_signals.h"
#include "w16/display/sdl/events.h"
#include "w16/display/wayland/globals.h"
#include "w16/display/wayland/output_surface.h"
#include "w16/display/wayland/outputs.h"
#include "w16/display/wayland/seat.h"
#include "w16/display/wayland/tile_buffers.h"

namespace w16::display::wayland {

class WaylandDisplay final : public Display {
public:
    WaylandDisplay();
    ~WaylandDisplay() override;

    const char* Name() const override { return "sdl"; }
    // Saver mode only. False, with a line on stderr, when there is no compositor, it lacks what the saver needs
    // (shared memory, the shell, a seat) or has no output.
    bool Open(Mode mode) override;
    Canvas& Screen() override { return screen_; }
    void Damage(const Rect& rect) override { damage_.Add(rect, screen_.Width(), screen_.Height()); }
    uint32_t Now() const override;
    bool PollEvent(InputEvent& event) override;
    bool Wait(uint32_t deadline) override;
    void CursorPos(int& x, int& y) const override;
    // A compositor lets no program move the pointer: the move is the display's reckoning alone.
    void WarpCursor(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool CursorKnown() const override { return translator_.CursorKnown(); }
    void EnableIme(bool enable) override;
    std::string Desktop() const override;
    std::vector<Rect> Monitors() const override;

private:
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void GlobalRemoved(void* data, wl_registry*, uint32_t name);
    static void Ping(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
    void OutputChanged(Output& output, bool gone);
    void Relayout();  // the screen follows the outputs after a change of them
    void Bury();      // destroys what went
    Rect OnScreen(const Output& output) const;
    bool SurfacePlace(wl_surface* surface, int& x, int& y) const;
    void Dispatch(int timeoutMs);  // reads and handles what the compositor sent, waiting up to timeoutMs
    void Gather();
    void Present();
    void Close();
    [[noreturn]] void ConnectionLost() const;

    QuitSignals signals_;
    std::atomic<bool> quit_{false};
    int wake_ = -1;  // an eventfd that the end signals' thread writes
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    Globals globals_;
    std::unique_ptr<Outputs> outputs_;
    std::unique_ptr<Seat> seat_;
    std::unique_ptr<TileBuffers> buffers_;
    std::vector<std::unique_ptr<OutputSurface>> surfaces_;
    // The surfaces of outputs that went, destroyed once what the compositor sent with the removal is handled
    // (see Outputs::Remove).
    std::vector<std::unique_ptr<OutputSurface>> gone_;
    bool opened_ = false;
    bool layoutChanged_ = false;
    int originX_ = 0;  // the desktop's point at the screen's top left
    int originY_ = 0;
    std::string title_;
    std::string appId_;
    uint64_t start_ = 0;
    Canvas screen_;
    DamageList damage_;
    sdl::EventTranslator translator_;
    std::vector<SDL_Event> pending_;
    std::deque<InputEvent> queue_;
};

}  // namespace w16::display::wayland
