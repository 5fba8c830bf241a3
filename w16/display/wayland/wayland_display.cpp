#include "w16/display/wayland/wayland_display.h"

#include <errno.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "w16/display/backends.h"
#include "w16/display/sdl/desktop.h"
#include "w16/kernel/environment.h"
#include "w16/kernel/exit_status.h"
#include "w16/kernel/say.h"

namespace w16::display {

std::unique_ptr<Display> CreateWaylandSaver() { return std::make_unique<wayland::WaylandDisplay>(); }

}  // namespace w16::display

namespace w16::display::wayland {

namespace {

// The versions asked for: damage in buffer pixels came with the compositor's 4th; the shell's 3rd has all
// that a full-screen toplevel needs; the output manager's 2nd names outputs, which is not needed.
constexpr uint32_t kCompositorVersion = 4;
constexpr uint32_t kShellVersion = 3;
constexpr uint32_t kOutputManagerVersion = 2;

const char* Socket() {
    const char* socket = environment::Variable("WAYLAND_DISPLAY");
    return socket && *socket ? socket : "wayland-0";
}

uint64_t MonotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint64_t>(t.tv_sec) * 1000 + static_cast<uint64_t>(t.tv_nsec) / 1000000;
}

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t version, uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(version, wanted)));
}

// The program's name: the saver's title, and with "-configure" its app id, the name of the desktop entry
// (share/) whose icon is the program's, so that a compositor that shows icons shows the program's.
const char* ProgramName() { return program_invocation_short_name; }

}  // namespace

WaylandDisplay::WaylandDisplay()
    : signals_([this] {
          quit_ = true;
          const uint64_t one = 1;
          if (wake_ >= 0 && write(wake_, &one, sizeof one) < 0) return;
      }) {}

WaylandDisplay::~WaylandDisplay() { Close(); }

void WaylandDisplay::Close() {
    signals_.Stop(opened_);
    // What was made on the connection goes before it closes.
    surfaces_.clear();
    gone_.clear();
    buffers_.reset();
    seat_.reset();
    outputs_.reset();
    if (globals_.shortcuts) zwp_keyboard_shortcuts_inhibit_manager_v1_destroy(globals_.shortcuts);
    if (globals_.outputManager) zxdg_output_manager_v1_destroy(globals_.outputManager);
    if (globals_.viewporter) wp_viewporter_destroy(globals_.viewporter);
    if (globals_.shell) xdg_wm_base_destroy(globals_.shell);
    if (globals_.shm) wl_shm_destroy(globals_.shm);
    if (globals_.subcompositor) wl_subcompositor_destroy(globals_.subcompositor);
    if (globals_.compositor) wl_compositor_destroy(globals_.compositor);
    globals_ = Globals{};
    if (registry_) wl_registry_destroy(registry_);
    registry_ = nullptr;
    if (display_) {
        wl_display_flush(display_);
        wl_display_disconnect(display_);
    }
    display_ = nullptr;
    if (wake_ >= 0) close(wake_);
    wake_ = -1;
    opened_ = false;
}

void WaylandDisplay::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto& self = *static_cast<WaylandDisplay*>(data);
    Globals& g = self.globals_;
    const auto is = [&](const wl_interface& i) { return std::strcmp(interface, i.name) == 0; };
    if (is(wl_compositor_interface) && !g.compositor) {
        g.compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, kCompositorVersion);
    } else if (is(wl_subcompositor_interface) && !g.subcompositor) {
        g.subcompositor = Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
    } else if (is(wl_shm_interface) && !g.shm) {
        g.shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(xdg_wm_base_interface) && !g.shell) {
        g.shell = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, kShellVersion);
        static const xdg_wm_base_listener kListener = {Ping};
        xdg_wm_base_add_listener(g.shell, &kListener, &self);
    } else if (is(wp_viewporter_interface) && !g.viewporter) {
        g.viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (is(zxdg_output_manager_v1_interface) && !g.outputManager) {
        g.outputManager = Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version,
                                                       kOutputManagerVersion);
        self.outputs_->Describe(g);
    } else if (is(zwp_keyboard_shortcuts_inhibit_manager_v1_interface) && !g.shortcuts) {
        g.shortcuts = Bind<zwp_keyboard_shortcuts_inhibit_manager_v1>(
            registry, name, zwp_keyboard_shortcuts_inhibit_manager_v1_interface, version, 1);
        for (const auto& s : self.surfaces_) s->Inhibit(self.seat_->Get());
    } else if (is(wl_seat_interface)) {
        const bool had = self.seat_->Bound();
        self.seat_->Bind(registry, name, version, g);
        if (!had && self.seat_->Bound()) {
            for (const auto& s : self.surfaces_) s->Inhibit(self.seat_->Get());
        }
    } else if (is(wl_output_interface)) {
        self.outputs_->Add(registry, name, version, g);
    }
}

void WaylandDisplay::GlobalRemoved(void* data, wl_registry*, uint32_t name) {
    auto& self = *static_cast<WaylandDisplay*>(data);
    self.outputs_->Remove(name);
}

Rect WaylandDisplay::OnScreen(const Output& output) const {
    const Rect p = output.Place();
    return Rect{p.left - originX_, p.top - originY_, p.right - originX_, p.bottom - originY_};
}

void WaylandDisplay::OutputChanged(Output& output, bool gone) {
    const auto it =
        std::find_if(surfaces_.begin(), surfaces_.end(), [&](const auto& s) { return &s->Of() == &output; });
    if (!opened_) return;
    if (gone) {
        if (it == surfaces_.end()) return;
        gone_.push_back(std::move(*it));
        surfaces_.erase(it);
    } else if (it != surfaces_.end()) {
        // A description again, as compositors send after any change: news only when the output moved.
        if (!(*it)->Move(OnScreen(output))) return;
    } else {
        surfaces_.push_back(std::make_unique<OutputSurface>(globals_, seat_->Get(), *buffers_, output, OnScreen(output),
                                                            title_, appId_));
    }
    layoutChanged_ = true;
    seat_->Relaid();
}

void WaylandDisplay::Relayout() {
    // The screen keeps its top left where it started, so that what is drawn stays where it was and the pointer
    // keeps its screen position, and reaches as far right and down as the outputs now do: a dialog the window
    // system brings onto the monitors always has one to go to. Only when no output is left right of and below
    // that corner does the corner move.
    Rect all;
    bool reached = false;
    for (const auto& o : outputs_->All()) {
        const Rect p = o->Place();
        if (!o->known || p.Empty()) continue;
        all = Union(all, p);
        reached |= p.right > originX_ && p.bottom > originY_;
    }
    if (all.Empty()) return;
    if (!reached) {
        originX_ = all.left;
        originY_ = all.top;
        translator_.ForgetCursor();
    }
    const int width = std::max(1, all.right - originX_), height = std::max(1, all.bottom - originY_);
    if (width != screen_.Width() || height != screen_.Height() || !reached) {
        screen_.Reset(width, height);
        damage_.AddAll(width, height);
        translator_.Configure(width, height, 1, 0);
    }
    for (const auto& s : surfaces_) {
        s->Move(OnScreen(s->Of()));
        // A compositor may show another of its workspaces on an output when one goes (sway shows the gone
        // output's there): each surface asks again to be the full screen of its output.
        s->Refullscreen();
    }
}

bool WaylandDisplay::SurfacePlace(wl_surface* surface, int& x, int& y) const {
    for (const auto* list : {&surfaces_, &gone_}) {
        for (const auto& s : *list) {
            if (s->Surface() != surface) continue;
            x = s->Place().left;
            y = s->Place().top;
            return true;
        }
    }
    return false;
}

void WaylandDisplay::Bury() {
    for (const auto& s : gone_) seat_->Forget(s->Surface());
    gone_.clear();
    outputs_->LetGoOfRemoved();
}

bool WaylandDisplay::Open(Mode mode) {
    if (opened_) return true;
    if (mode != Mode::Saver) return false;
    const auto fail = [&](const std::string& why) {
        Say("cannot open the screen (WAYLAND_DISPLAY=%s): %s", Socket(), why.c_str());
        Close();
        return false;
    };
    // Before anything else, so that a signal that comes while the display opens is kept for it.
    if (!signals_.Start()) return false;
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) return fail(std::string("no eventfd: ") + std::strerror(errno));
    display_ = wl_display_connect(nullptr);
    if (!display_) return fail("no Wayland compositor answers there");
    start_ = MonotonicMs();
    outputs_ = std::make_unique<Outputs>([this](Output& output, bool gone) { OutputChanged(output, gone); });
    seat_ = std::make_unique<Seat>([this](wl_surface* surface, int& x, int& y) { return SurfacePlace(surface, x, y); },
                                   [this] { return Now(); });
    registry_ = wl_display_get_registry(display_);
    static const wl_registry_listener kListener = {Global, GlobalRemoved};
    wl_registry_add_listener(registry_, &kListener, this);
    // The globals, then what was bound of them (the outputs, the seat's keyboard and pointer), then what was
    // asked of those (the outputs' logical places).
    for (int i = 0; i < 3; ++i) {
        if (wl_display_roundtrip(display_) < 0) return fail("the compositor hung up");
    }
    if (!globals_.compositor || !globals_.subcompositor || !globals_.shm || !globals_.shell) {
        return fail("the Wayland compositor offers no " +
                    std::string(!globals_.shm     ? "shared memory (wl_shm)"
                                : !globals_.shell ? "desktop shell (xdg_wm_base)"
                                                  : "surfaces (wl_compositor, wl_subcompositor)"));
    }
    if (!seat_->Bound()) {
        return fail(
            "the Wayland compositor offers no seat (no keyboard or pointer), which the saver cannot be ended "
            "without");
    }
    // The screen covers every output, as the compositor lays them out on the desktop.
    Rect all;
    for (const auto& o : outputs_->All()) all = Union(all, o->Place());
    if (all.Empty()) return fail("the Wayland compositor has no output to show the saver on");
    originX_ = all.left;
    originY_ = all.top;
    screen_.Reset(all.right - all.left, all.bottom - all.top);
    damage_.Clear();
    translator_.Configure(screen_.Width(), screen_.Height(), 1, 0);
    // A compositor tells a program where the pointer is only once it enters one of its surfaces.
    translator_.ForgetCursor();
    title_ = ProgramName();
    appId_ = std::string(ProgramName()) + "-configure";
    buffers_ = std::make_unique<TileBuffers>(globals_.shm);
    for (const auto& o : outputs_->All()) {
        if (o->known && !o->Place().Empty()) {
            surfaces_.push_back(
                std::make_unique<OutputSurface>(globals_, seat_->Get(), *buffers_, *o, OnScreen(*o), title_, appId_));
        }
    }
    opened_ = true;
    layoutChanged_ = false;
    // The surfaces' first configuration, so that the screen shows (black) as soon as the display is open.
    if (wl_display_roundtrip(display_) < 0) return fail("the compositor hung up");
    Present();
    signals_.Ready();
    return true;
}

uint32_t WaylandDisplay::Now() const { return static_cast<uint32_t>(MonotonicMs() - start_); }

void WaylandDisplay::ConnectionLost() const {
    Say("the Wayland compositor %s went away; the program ends", Socket());
    std::fflush(stderr);
    std::_Exit(kExitDisplayGone);
}

void WaylandDisplay::Dispatch(int timeoutMs) {
    // The reading protocol of a client that waits on the connection's descriptor itself.
    while (wl_display_prepare_read(display_) != 0) {
        if (wl_display_dispatch_pending(display_) < 0) ConnectionLost();
    }
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        ConnectionLost();
    }
    pollfd fds[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {wake_, POLLIN, 0}};
    const int ready = poll(fds, 2, timeoutMs);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
        if (wl_display_read_events(display_) < 0) ConnectionLost();
    } else {
        wl_display_cancel_read(display_);
    }
    if (wl_display_dispatch_pending(display_) < 0) ConnectionLost();
    uint64_t count = 0;
    if (fds[1].revents & POLLIN && read(wake_, &count, sizeof count) < 0) count = 0;
}

void WaylandDisplay::Gather() {
    Bury();
    seat_->Repeat(Now());
    pending_.clear();
    seat_->Take(pending_);
    // Where a change of the outputs put the pointer is where it is now, and no move of the user's.
    if (int x = 0, y = 0; seat_->TakeQuietPosition(x, y)) translator_.SetCursor(x, y);
    for (const SDL_Event& e : pending_) translator_.Translate(e, queue_);
    InputEvent event;
    event.time = Now();
    event.x = translator_.CursorX();
    event.y = translator_.CursorY();
    if (layoutChanged_) {
        layoutChanged_ = false;
        Relayout();
        event.kind = InputEvent::Kind::DisplayChanged;
        queue_.push_back(event);
    }
    const bool closed = std::any_of(surfaces_.begin(), surfaces_.end(), [](const auto& s) { return s->CloseAsked(); });
    if (quit_.exchange(false) || closed) {
        event.kind = InputEvent::Kind::Quit;
        queue_.push_back(event);
    }
}

void WaylandDisplay::Present() {
    for (const auto& s : surfaces_) s->Show(screen_, damage_.Rects());
    damage_.Clear();
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) ConnectionLost();
}

bool WaylandDisplay::PollEvent(InputEvent& event) {
    if (!opened_) return false;
    if (queue_.empty()) {
        Dispatch(0);
        Gather();
    }
    if (queue_.empty()) return false;
    event = queue_.front();
    queue_.pop_front();
    return true;
}

bool WaylandDisplay::Wait(uint32_t deadline) {
    if (!opened_) return false;
    Present();
    while (queue_.empty()) {
        const uint32_t now = Now();
        if (deadline != kForever && now >= deadline) return false;
        const uint32_t until = std::min(deadline, seat_->RepeatDue());
        int timeout = -1;
        if (until != kForever) timeout = static_cast<int>(std::min<uint32_t>(until > now ? until - now : 0, INT_MAX));
        Dispatch(timeout);
        Gather();
        // Outputs that came or were configured anew show at once.
        Present();
    }
    return true;
}

void WaylandDisplay::CursorPos(int& x, int& y) const {
    x = translator_.CursorX();
    y = translator_.CursorY();
}

void WaylandDisplay::WarpCursor(int x, int y) {
    if (!opened_) return;
    // What happened before the move is reported before it.
    Dispatch(0);
    Gather();
    translator_.Warp(x, y, Now(), queue_);
}

void WaylandDisplay::ShowCursor(bool visible) {
    if (seat_) seat_->ShowCursor(visible);
}

void WaylandDisplay::EnableIme(bool enable) {
    if (seat_) seat_->SetTextInput(enable);
    translator_.SetTextInput(enable);
}

std::string WaylandDisplay::Desktop() const {
    if (!opened_) return "";
    return sdl::WaylandDesktop(environment::Variable("WAYLAND_DISPLAY") ? environment::Variable("WAYLAND_DISPLAY")
                                                                        : "");
}

std::vector<Rect> WaylandDisplay::Monitors() const {
    std::vector<Rect> monitors;
    for (const auto& s : surfaces_) {
        const Rect shown = Intersect(s->Place(), screen_.Bounds());
        if (!shown.Empty()) monitors.push_back(shown);
    }
    if (monitors.empty()) monitors.push_back(screen_.Bounds());
    return monitors;
}

}  // namespace w16::display::wayland
