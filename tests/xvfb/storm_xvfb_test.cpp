// The real screen misbehaving: the X server going away under a running program, and a storm of real input
// from xdotool.
//
// A program whose X server ends or is killed under it (a saver, its prompt up or not, a configuration) says
// so in one line and ends with kExitDisplayGone (4), without hanging or dumping core, and leaves control.ini as it was.
//
// The storm is the headless storms' kind of stream (keys alone and with modifiers, typed ASCII, moves,
// clicks, presses, short pauses), played with xdotool in chains of commands: a protected saver never ends
// under it (no key of the stream types its password), and a configuration leaves a control.ini that its
// dialogs could have written. W16_STORM_XVFB_EVENTS (default 150 a program and mode, a few seconds each) makes
// it longer and W16_STORM_SEED chooses the stream (default 1).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "control_ini_check.h"
#include "dialog_picture.h"
#include "protected_profile.h"
#include "saver_fixture.h"
#include "storm.h"
#include "w16/kernel/exit_status.h"

namespace {

using support::Storm;
using support::StormEvent;
using support::StormMix;
using xvfb::Child;
using xvfb::kPatience;
using xvfb::Saver;

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The storm's input as xdotool's commands.

// A key of the stream as xdotool names it.
std::string XdotoolKey(const std::string& name) {
    static const std::map<std::string, std::string> keys = {
        {"RETURN", "Return"}, {"ESCAPE", "Escape"},     {"TAB", "Tab"},     {"SPACE", "space"}, {"BACK", "BackSpace"},
        {"DELETE", "Delete"}, {"INSERT", "Insert"},     {"HOME", "Home"},   {"END", "End"},     {"PRIOR", "Prior"},
        {"NEXT", "Next"},     {"LEFT", "Left"},         {"RIGHT", "Right"}, {"UP", "Up"},       {"DOWN", "Down"},
        {"SHIFT", "Shift_L"}, {"CONTROL", "Control_L"}, {"MENU", "Alt_L"},
    };
    const size_t plus = name.rfind('+');
    const std::string prefix = plus == std::string::npos ? "" : name.substr(0, plus + 1);
    const std::string key = plus == std::string::npos ? name : name.substr(plus + 1);
    const auto named = keys.find(key);
    if (named != keys.end()) return prefix + named->second;
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') return prefix + static_cast<char>(key[0] - 'A' + 'a');
    return prefix + key;  // digits, F1 to F12
}

const char* XdotoolButton(const std::string& name) { return name == "right" ? "3" : name == "middle" ? "2" : "1"; }

// Adds `e` to a chain of xdotool commands. A `type` takes every argument after it, so it ends its chain: the
// answer says whether the chain must be played now.
bool AddToChain(const StormEvent& e, std::vector<std::string>& chain) {
    using Kind = StormEvent::Kind;
    switch (e.kind) {
        case Kind::Key: chain.insert(chain.end(), {"key", XdotoolKey(e.name)}); break;
        case Kind::KeyDown: chain.insert(chain.end(), {"keydown", XdotoolKey(e.name)}); break;
        case Kind::KeyUp: chain.insert(chain.end(), {"keyup", XdotoolKey(e.name)}); break;
        case Kind::Move: chain.insert(chain.end(), {"mousemove", std::to_string(e.x), std::to_string(e.y)}); break;
        case Kind::Click:
            chain.insert(chain.end(),
                         {"mousemove", std::to_string(e.x), std::to_string(e.y), "click", XdotoolButton(e.name)});
            break;
        case Kind::ButtonDown: chain.insert(chain.end(), {"mousedown", XdotoolButton(e.name)}); break;
        case Kind::ButtonUp: chain.insert(chain.end(), {"mouseup", XdotoolButton(e.name)}); break;
        case Kind::Wait: chain.insert(chain.end(), {"sleep", "0.0" + std::to_string(e.ms / 10 % 10)}); break;
        case Kind::Type: {
            // A leading "-" would read as one of type's options.
            std::string text = e.text;
            if (text[0] == '-') text[0] = '.';
            chain.insert(chain.end(), {"type", text});
            return true;
        }
        default: break;
    }
    return false;
}

class XvfbStorm : public xvfb::SaverTest {
protected:
    // Plays the stream of `seed` on the server: `events` of them, then lets go of every key and button held.
    void PlayStorm(uint64_t seed, unsigned events) {
        StormMix mix;
        mix.screenWidth = 640;  // the configuration's window, and most of the saver's screen
        mix.screenHeight = 480;
        mix.activations = false;
        mix.systemCommands = false;
        mix.nonAscii = false;
        mix.longestWaitMs = 99;
        mix.endingKeyOneIn = 40;
        Storm storm(seed, mix);
        std::vector<std::string> chain;
        const auto play = [&] {
            if (!chain.empty()) Xdotool(chain);
            chain.clear();
        };
        for (unsigned i = 0; i < events; ++i)
            if (AddToChain(storm.Next(), chain) || chain.size() > 40) play();
        for (const StormEvent& e : storm.LetGo()) AddToChain(e, chain);
        play();
    }

    // A configuration on the unzoomed windowed desktop, and its window up.
    std::unique_ptr<Child> LaunchConfiguration(const Saver& saver) {
        xvfb::Environment env = Env();
        env.push_back({"W16_SCREEN", "640x480"});
        env.push_back({"W16_SCALE", "1"});
        auto child = std::make_unique<Child>(std::vector<std::string>{saver.path, "/c"}, env);
        EXPECT_TRUE(xvfb::WaitUntil(
            [&] { return !child->Running() || !xvfb::VisibleWindows(Display(), child->Pid()).empty(); }));
        EXPECT_TRUE(child->Running()) << child->Errors();
        // Without a window manager the keyboard goes to the window under the pointer.
        Xdotool({"mousemove", "320", "240"});
        return child;
    }
};

// ---------------------------------------------------------------------------------------------------------
// The X server going away

struct GoneCase {
    const char* what;
    const Saver* saver;
    const char* mode;
    bool prompt;  // protected, and the unlock prompt brought up first
    int signal;   // what ends the server
};

TEST_F(XvfbStorm, AProgramWhoseXServerGoesAwayEndsWithFour) {
    const GoneCase cases[] = {
        {"tovara running", &xvfb::kTovara, "/s", false, SIGKILL},
        {"kunura running", &xvfb::kKunura, "/s", false, SIGTERM},
        {"tovara with its prompt up", &xvfb::kTovara, "/s", true, SIGKILL},
        {"tovara's configuration", &xvfb::kTovara, "/c", false, SIGKILL},
        {"kunura's configuration", &xvfb::kKunura, "/c", false, SIGTERM},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.what);
        Start(kScreenWidth, kScreenHeight);
        if (IsSkipped()) return;
        std::string unprotected = "[";
        unprotected += c.saver->section;
        unprotected += "]\r\nPWProtected=0\r\n";
        folder_.SetProfile(c.prompt ? support::ProtectedProfile(c.saver->section) : unprotected);
        const std::string before = ReadProfile();
        std::unique_ptr<Child> child = c.mode == std::string("/s") ? Launch(*c.saver) : LaunchConfiguration(*c.saver);
        if (c.prompt) {
            Xdotool({"key", "a"});
            ASSERT_TRUE(xvfb::WaitUntil(
                [&] { return xvfb::ActiveDialogShown(xvfb::Capture(Display())) == xvfb::ActiveDialog::Prompt; }));
        }
        const std::string display = Display();
        server_->Kill(c.signal);
        EXPECT_EQ(child->WaitExit(kPatience), w16::kExitDisplayGone) << child->Errors();
        std::string said = "w16: the X display ";
        said += display;
        said += " went away";
        EXPECT_NE(child->Errors().find(said), std::string::npos) << child->Errors();
        EXPECT_EQ(ReadProfile(), before);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The storm

uint64_t StormSeed() {
    const char* seed = std::getenv("W16_STORM_SEED");
    return seed && *seed ? std::strtoull(seed, nullptr, 10) : 1;
}

unsigned StormEvents() {
    const char* events = std::getenv("W16_STORM_XVFB_EVENTS");
    return events && *events ? static_cast<unsigned>(std::strtoul(events, nullptr, 10)) : 150;
}

TEST_F(XvfbStorm, AProtectedSaverRunsOnThroughAStormOfRealInput) {
    Start(kScreenWidth, kScreenHeight);
    if (IsSkipped()) return;
    for (const Saver* saver : {&xvfb::kTovara, &xvfb::kKunura}) {
        SCOPED_TRACE(std::string(saver->name) + ", seed " + std::to_string(StormSeed()));
        folder_.SetProfile(support::ProtectedProfile(saver->section));
        const std::string before = ReadProfile();
        Xdotool({"mousemove", "400", "300"});
        std::unique_ptr<Child> child = Launch(*saver);
        PlayStorm(StormSeed(), StormEvents());
        // Every input is in once two frames have come: the saver has seen the whole stream.
        TwoFrames();
        ASSERT_TRUE(child->Running()) << "ended without its password: exit " << child->WaitExit(0) << ", "
                                      << child->Errors();
        child->Signal(SIGTERM);
        EXPECT_EQ(child->WaitExit(kPatience), 0);
        EXPECT_EQ(child->Errors(), "");
        EXPECT_EQ(ReadProfile(), before);
    }
}

TEST_F(XvfbStorm, AConfigurationLeavesOnlyWhatItsDialogsWriteThroughAStormOfRealInput) {
    Start(kScreenWidth, kScreenHeight);
    if (IsSkipped()) return;
    for (const Saver* saver : {&xvfb::kTovara, &xvfb::kKunura}) {
        SCOPED_TRACE(std::string(saver->name) + ", seed " + std::to_string(StormSeed()));
        const std::string other = "[Other]\r\nkeep=1\r\n";
        folder_.SetProfile(other + support::ProtectedProfile(saver->section));
        std::unique_ptr<Child> child = LaunchConfiguration(*saver);
        PlayStorm(StormSeed(), StormEvents());
        child->Signal(SIGTERM);
        EXPECT_EQ(child->WaitExit(kPatience), 1) << child->Errors();
        const std::string after = ReadProfile();
        for (const std::string& problem : support::ControlIniProblems(after, {"Other"})) ADD_FAILURE() << problem;
        EXPECT_NE(after.find(other), std::string::npos) << "the user's own section changed";
    }
}

}  // namespace
