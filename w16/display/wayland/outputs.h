// The compositor's outputs (monitors) and where each lies on the desktop, in logical pixels: the xdg-output
// protocol's position and size where the compositor offers it, else the wl_output's geometry and its current
// mode divided by its scale. Outputs come and go while the program runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "w16/display/display.h"
#include "w16/display/wayland/globals.h"

namespace w16::display::wayland {

class Outputs;

struct Output {
    Outputs* owner = nullptr;
    uint32_t name = 0;  // the registry's
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    Rect geometry;  // from wl_output: position and mode
    int scale = 1;
    Rect logical;        // from xdg-output; empty until it came
    bool known = false;  // a done event has come: the rectangle is whole
    Rect Place() const;  // where it lies on the desktop
};

class Outputs {
public:
    // `changed` is called after an output has been described whole, or has gone, before it is destroyed.
    explicit Outputs(std::function<void(Output&, bool gone)> changed) : changed_(std::move(changed)) {}
    ~Outputs();

    void Add(wl_registry* registry, uint32_t name, uint32_t version, const Globals& globals);
    // False when `name` is none of the outputs. The output is let go of only by LetGoOfRemoved, once what the
    // compositor sent with its removal has been handled: libwayland 1.21 never frees an object destroyed while
    // events that name it wait in its queue.
    bool Remove(uint32_t name);
    void LetGoOfRemoved();
    // The output manager came after the outputs: they are asked for their logical places too.
    void Describe(const Globals& globals);

    const std::vector<std::unique_ptr<Output>>& All() const { return outputs_; }

private:
    static void Geometry(void*, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t, const char*, const char*,
                         int32_t);
    static void Mode(void*, wl_output*, uint32_t flags, int32_t w, int32_t h, int32_t);
    static void Done(void*, wl_output*);
    static void Scale(void*, wl_output*, int32_t factor);
    static void LogicalPosition(void*, zxdg_output_v1*, int32_t x, int32_t y);
    static void LogicalSize(void*, zxdg_output_v1*, int32_t w, int32_t h);
    static void XdgDone(void*, zxdg_output_v1*);
    static void XdgName(void*, zxdg_output_v1*, const char*) {}
    static void XdgDescription(void*, zxdg_output_v1*, const char*) {}
    void Ask(Output& o, const Globals& globals);
    void Described(Output& o);

    std::function<void(Output&, bool)> changed_;
    std::vector<std::unique_ptr<Output>> outputs_;
    std::vector<std::unique_ptr<Output>> removed_;
};

}  // namespace w16::display::wayland
