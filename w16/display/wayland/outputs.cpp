/*
 * Keeps an Output for the registry's wl_outputs of version 2 or later and tells the owner, through
 * changed_, when one is described, altered or going. Add binds the output and sets its listeners;
 * their events write straight into the Output, and a done event hands it to Described. The
 * position and size handlers each keep what the other wrote, so those events may come in either
 * order. A removed output passes from outputs_ to removed_ and lives there until LetGoOfRemoved or
 * the destructor.
 */
#include "w16/display/wayland/outputs.h"

#include <algorithm>

namespace w16::display::wayland {

namespace {

// Version 2 brought the done event that closes a description.
constexpr uint32_t kOutputVersion = 2;

Output& Of(void* data) { return *static_cast<Output*>(data); }

void LetGo(Output& o) {
    if (o.xdgOutput) zxdg_output_v1_destroy(o.xdgOutput);
    // The release request exists only from version 3 on; an older output can only be destroyed on
    // this side, without word to the compositor.
    if (wl_output_get_version(o.output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
        wl_output_release(o.output);
    } else {
        wl_output_destroy(o.output);
    }
}

}  // namespace

Rect Output::Place() const { return logical.Empty() ? geometry : logical; }

Outputs::~Outputs() {
    LetGoOfRemoved();
    for (const auto& o : outputs_) LetGo(*o);
}

void Outputs::LetGoOfRemoved() {
    for (const auto& o : removed_) LetGo(*o);
    removed_.clear();
}

void Outputs::Geometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {
    Output& o = Of(data);
    // The event brings a position and no pixel size, so the size that Mode worked out is carried
    // over to the new corner.
    const int w = o.geometry.right - o.geometry.left, h = o.geometry.bottom - o.geometry.top;
    o.geometry = Rect{x, y, x + w, y + h};
}

void Outputs::Mode(void* data, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t) {
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    Output& o = Of(data);
    const int scale = std::max(o.scale, 1);
    o.geometry.right = o.geometry.left + w / scale;
    o.geometry.bottom = o.geometry.top + h / scale;
}

void Outputs::Scale(void* data, wl_output*, int32_t factor) {
    Output& o = Of(data);
    // The stored size is already divided, so the old scale is multiplied back in first: 1920 wide
    // at scale 1 gives 1920 * 1 / 2 = 960 at scale 2.
    const int w = (o.geometry.right - o.geometry.left) * o.scale, h = (o.geometry.bottom - o.geometry.top) * o.scale;
    o.scale = std::max(factor, 1);
    o.geometry.right = o.geometry.left + w / o.scale;
    o.geometry.bottom = o.geometry.top + h / o.scale;
}

void Outputs::Done(void* data, wl_output*) { Of(data).owner->Described(Of(data)); }

void Outputs::LogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
    Output& o = Of(data);
    const int w = o.logical.right - o.logical.left, h = o.logical.bottom - o.logical.top;
    o.logical = Rect{x, y, x + w, y + h};
}

void Outputs::LogicalSize(void* data, zxdg_output_v1*, int32_t w, int32_t h) {
    Output& o = Of(data);
    o.logical.right = o.logical.left + w;
    o.logical.bottom = o.logical.top + h;
}

void Outputs::XdgDone(void* data, zxdg_output_v1*) {
    // From version 3 of the protocol the wl_output's done closes the description; before it this one does.
    if (Of(data).known) Of(data).owner->Described(Of(data));
}

void Outputs::Described(Output& o) {
    o.known = true;
    // An output without a size is not reported yet; a later done tries again. The same output is
    // reported anew at each further done.
    if (!o.Place().Empty()) changed_(o, false);
}

void Outputs::Add(wl_registry* registry, uint32_t name, uint32_t version, const Globals& globals) {
    if (version < kOutputVersion) return;
    auto o = std::make_unique<Output>();
    o->owner = this;
    o->name = name;
    o->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, std::min(version, 3u)));
    static const wl_output_listener kListener = [] {
        wl_output_listener l{};
        l.geometry = Geometry;
        l.mode = Mode;
        l.done = Done;
        l.scale = Scale;
        return l;
    }();
    // The listener keeps this raw pointer. It stays good when the unique_ptr moves into outputs_
    // and later removed_, since the Output itself does not move.
    wl_output_add_listener(o->output, &kListener, o.get());
    Ask(*o, globals);
    outputs_.push_back(std::move(o));
}

void Outputs::Ask(Output& o, const Globals& globals) {
    // An output that was already asked is passed over, so Describe may be called repeatedly.
    if (!globals.outputManager || o.xdgOutput) return;
    o.xdgOutput = zxdg_output_manager_v1_get_xdg_output(globals.outputManager, o.output);
    static const zxdg_output_v1_listener kListener = {LogicalPosition, LogicalSize, XdgDone, XdgName, XdgDescription};
    zxdg_output_v1_add_listener(o.xdgOutput, &kListener, &o);
}

void Outputs::Describe(const Globals& globals) {
    for (const auto& o : outputs_) Ask(*o, globals);
}

bool Outputs::Remove(uint32_t name) {
    const auto it = std::find_if(outputs_.begin(), outputs_.end(), [&](const auto& o) { return o->name == name; });
    if (it == outputs_.end()) return false;
    // Called before the move, so All() still lists the output during the call.
    changed_(**it, true);
    removed_.push_back(std::move(*it));
    outputs_.erase(it);
    return true;
}

}  // namespace w16::display::wayland
