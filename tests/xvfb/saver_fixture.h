// The savers on an Xvfb of the test's own, started as a person starts them, with a settings folder and a
// runtime folder of the test's own; the waits for what a test needs to have happened (the window up, the input held,
// a frame drawn) rather than for a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "savers.h"
#include "settings_folder.h"
#include "w16/kernel/cp932.h"

namespace xvfb {

// Whether any pixel of the picture's rectangle (x0, y0, w, h) is lit.
inline bool AnyLit(const Picture& p, int x0, int y0, int w, int h) {
    if (p.width < x0 + w || p.height < y0 + h) return false;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (Lit(p.At(x, y))) return true;
        }
    }
    return false;
}

class SaverTest : public testing::Test {
protected:
    void Start(int width, int height, const std::vector<std::string>& serverOptions = {}) {
        if (FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        server_ = std::make_unique<Server>(width, height, 24, serverOptions);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        Xdotool({"mousemove", "300", "200"});
    }
    const std::string& Display() const { return server_->Display(); }

    Environment Env() const {
        return {{"DISPLAY", Display()},
                {"W16_DISPLAY", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt},
                {"XSCREENSAVER_WINDOW", std::nullopt},
                {"W16_WINDIR", folder_.Path()},
                {"XDG_RUNTIME_DIR", runtime_.Path()}};
    }

    void Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(xvfb::Run(argv, Display()), 0);
    }

    // Nobody else can take the keyboard or the pointer now.
    bool InputHeld() const {
        const GrabTry other = TryToGrab(Display());
        return !other.keyboard && !other.pointer;
    }

    // Starts a full-screen saver and waits until its window shows, it holds the keyboard and the pointer, and
    // it has drawn: its window system is up and has taken the cursor's place.
    std::unique_ptr<Child> Launch(const Saver& saver, const std::vector<std::string>& args = {"/s"}) {
        std::vector<std::string> argv = {saver.path};
        argv.insert(argv.end(), args.begin(), args.end());
        auto child = std::make_unique<Child>(argv, Env());
        const bool up = WaitUntil([&] {
            return !child->Running() ||
                   (!VisibleWindows(Display(), child->Pid()).empty() && InputHeld() && Drawn(Capture(Display())));
        });
        EXPECT_TRUE(up && child->Running()) << saver.name << ": " << child->Errors();
        return child;
    }

    // Something is on the screen (a saver's figures).
    static bool Drawn(const Picture& p) { return AnyLit(p, 0, 0, p.width, p.height); }

    // The next picture of the screen (or of window `window`) that differs from `from`: a frame later.
    Picture NextFrame(const Picture& from, unsigned long window = 0) const {
        Picture next;
        EXPECT_TRUE(WaitUntil([&] {
            next = Capture(Display(), window);
            return next.pixels != from.pixels;
        })) << "no frame came";
        return next;
    }

    // Two frames drawn from now on: by then the saver has taken every input given before.
    void TwoFrames(unsigned long window = 0) const { NextFrame(NextFrame(Capture(Display(), window), window), window); }

    // control.ini from UTF-8 lines, stored in code page 932 as the platform keeps it.
    void WriteProfile(const std::string& utf8) const { folder_.SetProfile(w16::cp932::FromUtf8(utf8)); }
    std::string ReadProfile() const { return folder_.Profile().value_or(""); }

    void Shoot(const std::string& name) const {
        SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/" + name + ".png");
    }

    std::unique_ptr<Server> server_;
    support::SettingsFolder folder_;   // the settings
    support::SettingsFolder runtime_;  // the instance locks
};

}  // namespace xvfb
