// tovara /s and kunura /s on a Wayland compositor, with WAYLAND_DISPLAY the only display they are given: weston
// in a window of its own on an Xvfb (its X11 backend), whose seat takes the X server's keyboard and pointer, so
// that xdotool's input reaches the savers as Wayland input. The savers run with the Wayland library's protocol
// trace on (WAYLAND_DEBUG), which shows the events they were sent: the tests wait for those, and check that
// input arrived as Wayland events, and that nothing else came on stderr.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "harness.h"
#include "protected_profile.h"
#include "savers.h"
#include "settings_folder.h"
#include "w16/kernel/cp932.h"
#include "w16/kernel/exit_status.h"

namespace {

using xvfb::Child;
using xvfb::Environment;
using xvfb::Picture;
using xvfb::Saver;
using xvfb::Weston;

using xvfb::kKunura;
using xvfb::kTovara;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// How long a test waits for what it needs before it fails: long, since a sanitized saver on a loaded machine
// takes seconds to come up (and the configuration's window, SDL's, loads OpenGL); a passing run waits only as
// long as the program takes.
constexpr int kPatience = 4 * xvfb::kPatience;

// The end of the patience from now.
class Deadline {
public:
    Deadline() : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience)) {}
    bool Passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// The lines of `errors` that are not the protocol trace's (each of which starts with its time in brackets).
std::string OwnLines(const std::string& errors) {
    std::istringstream in(errors);
    std::string own;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("[")) own += line + "\n";
    }
    return own;
}

// The trace's lines for an event the compositor sent.
const std::regex kKeyboardEnter(R"(\] wl_keyboard@\d+\.enter\()");
const std::regex kPointerEnter(R"(\] wl_pointer@\d+\.enter\()");
const std::regex kKey(R"(\] wl_keyboard@\d+\.key\()");
const std::regex kButton(R"(\] wl_pointer@\d+\.button\()");
const std::regex kMotion(R"(\] wl_pointer@\d+\.motion\()");
// ... and for the saver's full-screen surfaces, each of which commits a frame when its picture changes.
const std::regex kScreenSurface(R"(-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))");

// Waits until the saver's trace holds `text`; false when the saver ends or patience runs out first.
bool TraceShowsText(Child& saver, const std::string& text) {
    for (const Deadline deadline; !deadline.Passed();) {
        if (saver.Errors().find(text) != std::string::npos) return true;
        if (!saver.Running()) return false;
        saver.ReadFor(20);
    }
    return false;
}

class OnWeston : public testing::Test {
protected:
    // Weston's outputs, each kWidth × kHeight, side by side.
    virtual int Outputs() const { return 1; }

    void SetUp() override {
        if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        if (xvfb::FindProgram("weston").empty()) GTEST_SKIP() << "weston is not installed (apt-get install weston)";
        // Weston's windows at the top left of a larger X screen. Weston takes the pointer's place from where it
        // enters a window, and after that follows its moves (a pointer that was inside from the start is at
        // the window's corner for weston, wherever it is for X).
        server_ = std::make_unique<xvfb::Server>(kWidth * Outputs() + 100, kHeight + 100, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        Xdotool({"mousemove", std::to_string(kWidth * Outputs() + 50), std::to_string(kHeight + 50)});
        weston_ = std::make_unique<Weston>(server_->Display(), kWidth, kHeight, Outputs());
        ASSERT_TRUE(weston_->Ok()) << weston_->Problem();
        Xdotool({"mousemove", "300", "200"});
    }

    // Only WAYLAND_DISPLAY: no X display, no runtime folder, no display or driver chosen by name.
    Environment Env(bool trace) const {
        return {
            {"WAYLAND_DISPLAY", weston_->Socket()}, {"DISPLAY", std::nullopt},
            {"XDG_RUNTIME_DIR", std::nullopt},      {"W16_DISPLAY", std::nullopt},
            {"SDL_VIDEODRIVER", std::nullopt},      {"XSCREENSAVER_WINDOW", std::nullopt},
            {"W16_WINDIR", settings_.Path()},       {"WAYLAND_DEBUG", trace ? std::optional("client") : std::nullopt},
            {"LSAN_OPTIONS", LeakOptions()}};
    }

    // In the sanitized build: SDL unloads the OpenGL libraries it loads for a Wayland window (the
    // configuration's) before the leak check, which then finds what they keep with no library to tell it by;
    // full stacks show that SDL loaded them, and the suppressions (tests/lsan.supp) take them.
    static std::string LeakOptions() {
        const char* options = std::getenv("LSAN_OPTIONS");
        return std::string(options ? options : "") + ":fast_unwind_on_malloc=0";
    }

    void Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(xvfb::Run(argv, server_->Display()), 0);
    }

    std::unique_ptr<Child> Start(const Saver& saver, bool trace = true) {
        return std::make_unique<Child>(std::vector<std::string>{saver.path, "/s"}, Env(trace));
    }

    // Waits until the trace shows `event` after the first `from` bytes, and after it two frames shown: by the
    // second the saver has handled what the event brought, since it steps its figures only once the input
    // before is taken. The byte after the event's line, or 0 when the saver ends or patience runs out first.
    static size_t Handled(Child& saver, const std::regex& event, size_t from = 0) {
        for (const Deadline deadline; !deadline.Passed();) {
            const std::string errors = saver.Errors();
            std::smatch surface, found;
            if (from < errors.size() && std::regex_search(errors, surface, kScreenSurface) &&
                std::regex_search(errors.cbegin() + static_cast<std::ptrdiff_t>(from), errors.cend(), found, event)) {
                const size_t after = errors.find('\n', from + found.position() + found.length());
                const std::string frame = "-> " + surface[1].str() + ".commit()";
                int frames = 0;
                for (size_t at = errors.find(frame, after); at != std::string::npos; at = errors.find(frame, at + 1)) {
                    if (++frames == 2) return after;
                }
            }
            if (!saver.Running()) return 0;
            saver.ReadFor(20);
        }
        return 0;
    }

    // Starts the saver and waits until it has the keyboard and has learnt where the pointer is.
    std::unique_ptr<Child> Run(const Saver& saver) {
        auto child = Start(saver);
        const size_t keyboard = Handled(*child, kKeyboardEnter);
        const size_t pointer = Handled(*child, kPointerEnter);
        EXPECT_TRUE(keyboard && pointer) << saver.name << " never had the keyboard and the pointer:\n"
                                         << OwnLines(child->Errors());
        EXPECT_TRUE(child->Running()) << saver.name << ": the pointer's first position is no move";
        return child;
    }

    // Both savers on weston's desktop (every output): the first picture shows a figure in every lane or column
    // laid out on the whole desktop and nothing of weston's background on any output, and a later one every
    // figure moved on.
    void CoverTheDesktopAndAnimate() {
        settings_.SetProfile(
            w16::cp932::FromUtf8("[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=6\r\n"
                                 "[ScreenSaver.Kunura]\r\nスピード=55\r\ny速度=6\r\n"));
        const int width = kWidth * Outputs();
        struct Case {
            const Saver* saver;
            std::vector<xvfb::Band> bands;
            bool rows;
        };
        const Case cases[] = {
            {&kTovara, xvfb::TovaraLanes(kHeight), true},
            {&kKunura, xvfb::KunuraColumns(width, 15), false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.saver->name);
            auto child = Start(*c.saver, false);
            std::vector<xvfb::Extent> extents;
            auto everyBand = [&](const Picture& p) {
                if (p.width < width || p.height < kHeight) return false;
                std::string stray;
                if (!xvfb::Bands(p, 0, 0, width, kHeight, c.bands, c.rows, extents, stray)) return false;
                for (const xvfb::Extent& e : extents) {
                    if (e.high < 0) return false;
                }
                return true;
            };
            Picture first, later;
            for (const Deadline deadline; !deadline.Passed() && child->Running() && !everyBand(first);) {
                first = xvfb::Capture(server_->Display());
                child->ReadFor(20);
            }
            const std::string shots =
                std::string(W16_SHOT_DIR) + "/weston-" + std::to_string(Outputs()) + "-" + c.saver->name;
            if (!everyBand(first)) xvfb::SaveScreenshot(server_->Display(), shots + "-failed.png");
            ASSERT_TRUE(everyBand(first)) << "the saver never covered the desktop: " << child->Errors();
            std::string problem = "no second picture";
            for (const Deadline deadline; !deadline.Passed() && child->Running() && !problem.empty();) {
                later = xvfb::Capture(server_->Display());
                if (later.width < width || later.height < kHeight) continue;
                problem = xvfb::LayoutProblem(first, later, 0, 0, width, kHeight, c.bands, c.rows);
                child->ReadFor(20);
            }
            EXPECT_EQ(problem, "");
            xvfb::SaveScreenshot(server_->Display(), shots + ".png");
            child->Signal(SIGTERM);
            EXPECT_EQ(child->WaitExit(kPatience), 0);
            EXPECT_EQ(child->Errors(), "");
        }
    }

    std::unique_ptr<xvfb::Server> server_;
    std::unique_ptr<Weston> weston_;
    support::SettingsFolder settings_;
};

TEST_F(OnWeston, BothSaversCoverTheScreenAndAnimate) { CoverTheDesktopAndAnimate(); }

TEST_F(OnWeston, AKeyAClickOrARealMoveEndsThem) {
    struct Input {
        const char* what;
        std::vector<std::string> xdotool;
        const std::regex* event;
    };
    const Input inputs[] = {
        {"a key", {"key", "a"}, &kKey},
        {"a click", {"click", "1"}, &kButton},
        {"a 10-pixel move", {"mousemove", "310", "200"}, &kMotion},
    };
    for (const Saver* saver : {&kTovara, &kKunura}) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(saver->name) + " after " + input.what);
            Xdotool({"mousemove", "300", "200"});
            auto child = Run(*saver);
            const size_t before = child->Errors().size();
            Xdotool(input.xdotool);
            EXPECT_EQ(child->WaitExit(kPatience), 0);
            const std::string errors = child->Errors();
            const auto after = errors.cbegin() + static_cast<std::ptrdiff_t>(before);
            EXPECT_TRUE(std::regex_search(after, errors.cend(), *input.event)) << "no Wayland event came for it";
            EXPECT_EQ(OwnLines(errors), "");
        }
    }
}

TEST_F(OnWeston, ATwoPixelMoveDoesNotEndThemAndEachEndSignalDoes) {
    const std::pair<const Saver*, int> runs[] = {{&kTovara, SIGINT}, {&kKunura, SIGHUP}};
    for (const auto& [saver, signal] : runs) {
        SCOPED_TRACE(saver->name);
        Xdotool({"mousemove", "300", "200"});
        auto child = Run(*saver);
        const size_t before = child->Errors().size();
        Xdotool({"mousemove", "302", "200"});
        EXPECT_NE(Handled(*child, kMotion, before), 0u);
        EXPECT_TRUE(child->Running());
        child->Signal(signal);
        EXPECT_EQ(child->WaitExit(kPatience), 0) << "after " << strsignal(signal);
        EXPECT_EQ(OwnLines(child->Errors()), "");
    }
}

// Weston ended under a running saver: the saver says so in one line and ends with 4, as when an X server goes.
TEST_F(OnWeston, ASaverWhoseCompositorGoesAwayEndsWithFour) {
    auto child = Run(kTovara);
    const std::string socket = weston_->Socket();
    weston_.reset();
    EXPECT_EQ(child->WaitExit(kPatience), w16::kExitDisplayGone);
    EXPECT_EQ(OwnLines(child->Errors()), "w16: the Wayland compositor " + socket + " went away; the program ends\n");
}

// A protected saver on weston: the key brings its unlock prompt, which takes the click and the move too, and
// with no password typed the saver stays up until the signal.
TEST_F(OnWeston, AProtectedSaverStaysUpAndASignalEndsItWritingNothing) {
    settings_.SetProfile(support::ProtectedProfile(kTovara.section) + "[ScreenSaver.Kunura]\r\nPWProtected=1\r\n");
    const std::string before = settings_.Profile().value_or("");
    for (const Saver* saver : {&kTovara, &kKunura}) {
        SCOPED_TRACE(saver->name);
        Xdotool({"mousemove", "300", "200"});
        auto child = Run(*saver);
        size_t from = child->Errors().size();
        Xdotool({"key", "a"});
        from = Handled(*child, kKey, from);
        EXPECT_NE(from, 0u);
        Xdotool({"click", "1"});
        from = Handled(*child, kButton, from);
        EXPECT_NE(from, 0u);
        Xdotool({"mousemove", "340", "260"});
        EXPECT_NE(Handled(*child, kMotion, from), 0u);
        EXPECT_TRUE(child->Running()) << "its prompt takes the input, and no password is typed";
        child->Signal(SIGTERM);
        EXPECT_EQ(child->WaitExit(kPatience), 0);
        EXPECT_EQ(OwnLines(child->Errors()), "");
    }
    EXPECT_EQ(settings_.Profile().value_or(""), before);
}

// The configuration's window on weston, which draws no frames of its own: libdecor's frame is drawn around it
// (its shadow shows beside and below the window where weston's background would be), and its app id names the
// program's desktop entry, so that a compositor shows the program's icon for it. The saver's surfaces carry the
// same app id.
TEST_F(OnWeston, TheConfigurationsWindowHasAFrameAndBothWindowsTheDesktopEntrysAppId) {
    constexpr uint32_t kDesktop = 0x008080;
    constexpr int kDesktopWidth = 640, kDesktopHeight = 480;
    for (const Saver* saver : {&kTovara, &kKunura}) {
        SCOPED_TRACE(saver->name);
        const std::string appId = std::string(R"(.set_app_id(")") + saver->name + R"(-configure"))";
        Child configure({saver->path, "/c"}, Env(true));
        // The desktop's bounding box once it shows whole.
        int left = 0, top = 0, right = 0, bottom = 0;
        Picture p;
        const bool shown = xvfb::WaitUntil(
            [&] {
                p = xvfb::Capture(server_->Display());
                left = p.width, top = p.height, right = bottom = 0;
                for (int y = 0; y < p.height; ++y) {
                    for (int x = 0; x < p.width; ++x) {
                        if (p.At(x, y) != kDesktop) continue;
                        left = std::min(left, x), top = std::min(top, y);
                        right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
                    }
                }
                return right - left == kDesktopWidth && bottom - top == kDesktopHeight;
            },
            kPatience);
        xvfb::SaveScreenshot(server_->Display(),
                             std::string(W16_SHOT_DIR) + "/weston-" + saver->name + "-configure.png");
        ASSERT_TRUE(shown) << configure.Errors().substr(0, 4000);
        // Beside and below it, one pixel out, the frame's shadow, wherever that lies on the output.
        int framed = 0, looked = 0;
        const std::pair<int, int> outside[] = {
            {left - 2, (top + bottom) / 2}, {right + 1, (top + bottom) / 2}, {(left + right) / 2, bottom + 1}};
        for (const auto& [x, y] : outside) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            ++looked;
            framed += p.At(x, y) != Weston::kBackground;
        }
        EXPECT_GT(looked, 0);
        EXPECT_EQ(framed, looked) << "weston's background right beside the window: no frame";
        EXPECT_NE(configure.Errors().find(appId), std::string::npos);
        configure.Signal(SIGTERM);
        EXPECT_EQ(configure.WaitExit(kPatience), 1);
        EXPECT_EQ(OwnLines(configure.Errors()), "");

        auto child = Start(*saver);
        EXPECT_TRUE(TraceShowsText(*child, appId)) << "the saver's surfaces";
        child->Signal(SIGTERM);
        EXPECT_EQ(child->WaitExit(kPatience), 0);
    }
}

// Weston with two outputs side by side, as a laptop with a second monitor: a saver covers both, each with a
// full-screen surface of its own, and input on either ends it.
class OnTwoWestonOutputs : public OnWeston {
protected:
    int Outputs() const override { return 2; }
};

TEST_F(OnTwoWestonOutputs, BothSaversCoverBothOutputsWithTheFiguresLaidOutOnTheWholeDesktop) {
    CoverTheDesktopAndAnimate();
}

TEST_F(OnTwoWestonOutputs, AKeyAClickOrARealMoveOnEitherOutputEndsThem) {
    const std::regex surfaces(R"(-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))");
    const std::regex entered(R"(\] wl_pointer@\d+\.enter\(\d+, (wl_surface@\d+), )");
    struct Case {
        const Saver* saver;
        int output;
        const char* what;
        std::vector<std::string> xdotool;  // at x = 0 on the output: the place is added
        const std::regex* event;
    };
    const Case cases[] = {
        {&kTovara, 0, "a click", {"click", "1"}, &kButton},
        {&kTovara, 1, "a key", {"key", "a"}, &kKey},
        {&kTovara, 1, "a click", {"click", "1"}, &kButton},
        {&kTovara, 1, "a 10-pixel move", {"mousemove", "310", "200"}, &kMotion},
        {&kKunura, 1, "a click", {"click", "1"}, &kButton},
    };
    for (const Case& r : cases) {
        SCOPED_TRACE(std::string(r.saver->name) + " on output " + std::to_string(r.output) + " after " + r.what);
        const int left = r.output * kWidth;
        Xdotool({"mousemove", std::to_string(left + 300), "200"});
        auto child = Run(*r.saver);
        const size_t before = child->Errors().size();
        std::vector<std::string> input = r.xdotool;
        if (input[0] == "mousemove") input[1] = std::to_string(left + std::stoi(input[1]));
        Xdotool(input);
        EXPECT_EQ(child->WaitExit(kPatience), 0);
        const std::string errors = child->Errors();
        // A surface for each output, in weston's order of them, and the pointer on the one under it.
        std::vector<std::string> ids;
        for (std::sregex_iterator it(errors.begin(), errors.end(), surfaces), end; it != end; ++it) {
            ids.push_back((*it)[1]);
        }
        ASSERT_EQ(ids.size(), 2u) << OwnLines(errors);
        std::smatch enter;
        ASSERT_TRUE(std::regex_search(errors, enter, entered));
        EXPECT_EQ(enter[1].str(), ids[r.output]) << "the pointer came on another output's surface";
        const auto after = errors.cbegin() + static_cast<std::ptrdiff_t>(before);
        EXPECT_TRUE(std::regex_search(after, errors.cend(), *r.event)) << "no Wayland event came for it";
        EXPECT_EQ(OwnLines(errors), "");
    }
}

// Waits until `pattern` has matched `count` times in the saver's trace; false when the saver ends or patience
// runs out first.
bool TraceShows(Child& saver, const std::regex& pattern, size_t count) {
    for (const Deadline deadline; !deadline.Passed();) {
        const std::string errors = saver.Errors();
        const auto n =
            std::distance(std::sregex_iterator(errors.begin(), errors.end(), pattern), std::sregex_iterator());
        if (static_cast<size_t>(n) >= count) return true;
        if (!saver.Running()) return false;
        saver.ReadFor(20);
    }
    return false;
}

struct Area {
    int left, top, right, bottom;
};

// No pixel of `p` inside `area` is the compositor's background or the X server's root window (red): the saver
// covers all of it.
bool Covered(const Picture& p, const Area& area, uint32_t background) {
    if (p.width < area.right || p.height < area.bottom) return false;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (p.At(x, y) == background || p.At(x, y) == xvfb::kRed) return false;
        }
    }
    return true;
}

// An output added while a saver runs gets a full-screen surface of its own at once; one unplugged takes its
// surface with it, and the saver runs on. On sway, whose outputs come and go while it runs (weston's do not).
TEST(OnSway, AnOutputAddedWhileTheSaverRunsIsCoveredAndOneUnpluggedLeavesItRunning) {
    if (xvfb::FindProgram("sway").empty()) GTEST_SKIP() << "sway is not installed (apt-get install sway)";
    constexpr int kW = xvfb::Sway::kWidth, kH = xvfb::Sway::kHeight;
    xvfb::Server server(2 * kW + 100, kH + 100, 24);
    if (!server.Ok()) GTEST_SKIP() << server.Problem();
    // What no output covers shows red, and counts as uncovered too.
    xvfb::PaintRoot(server.Display(), xvfb::kRed);
    xvfb::Sway sway(server.Display());
    if (!sway.Ok() && sway.Problem().starts_with("setpriv")) GTEST_SKIP() << sway.Problem();
    ASSERT_TRUE(sway.Ok()) << sway.Problem();
    support::SettingsFolder settings;
    settings.SetProfile(w16::cp932::FromUtf8("[ScreenSaver.Tovara]\r\nスピード=55\r\n"));
    Child saver({kTovara.path, "/s"}, {{"WAYLAND_DISPLAY", sway.Socket()},
                                       {"DISPLAY", std::nullopt},
                                       {"XDG_RUNTIME_DIR", std::nullopt},
                                       {"W16_DISPLAY", std::nullopt},
                                       {"SDL_VIDEODRIVER", std::nullopt},
                                       {"W16_WINDIR", settings.Path()},
                                       {"WAYLAND_DEBUG", "client"}});
    ASSERT_TRUE(TraceShows(saver, kScreenSurface, 1)) << OwnLines(saver.Errors());
    const Area first{0, 0, kW, kH}, second{kW, 0, 2 * kW, kH};
    EXPECT_TRUE(
        xvfb::WaitUntil([&] { return Covered(xvfb::Capture(server.Display()), first, sway.kBackground); }, kPatience));

    ASSERT_EQ(sway.Message({"create_output"}), 0);
    sway.PlaceOutputWindows();
    EXPECT_TRUE(TraceShows(saver, kScreenSurface, 2)) << "no surface for the new output";
    const bool covered = xvfb::WaitUntil(
        [&] {
            sway.PlaceOutputWindows();
            return Covered(xvfb::Capture(server.Display()), second, sway.kBackground);
        },
        kPatience);
    xvfb::SaveScreenshot(server.Display(), std::string(W16_SHOT_DIR) + "/sway-output-added.png");
    EXPECT_TRUE(covered) << "the new output shows the desktop";

    const std::regex destroyed(R"(-> xdg_toplevel@\d+\.destroy\(\))");
    sway.Unplug(2);
    EXPECT_TRUE(TraceShows(saver, std::regex(R"(\] wl_registry@\d+\.global_remove\()"), 1)) << sway.Log();
    EXPECT_TRUE(TraceShows(saver, destroyed, 1)) << "the unplugged output's surface stayed";
    saver.ReadFor(500);
    ASSERT_TRUE(saver.Running()) << "exit " << saver.WaitExit(kPatience) << ":\n"
                                 << saver.Errors().substr(saver.Errors().size() > 6000 ? saver.Errors().size() - 6000
                                                                                       : 0);
    const bool still =
        xvfb::WaitUntil([&] { return Covered(xvfb::Capture(server.Display()), first, sway.kBackground); }, kPatience);
    xvfb::SaveScreenshot(server.Display(), std::string(W16_SHOT_DIR) + "/sway-output-unplugged.png");
    EXPECT_TRUE(still) << "the output left shows the desktop";
    saver.Signal(SIGTERM);
    EXPECT_EQ(saver.WaitExit(kPatience), 0);
    EXPECT_EQ(OwnLines(saver.Errors()), "");
}

// SDL 2.26 crashes in its Wayland start-up where the compositor has no seat, as a headless weston has none.
TEST(OnHeadlessWeston, WithNoSeatTheSaversSayThereIsNoScreen) {
    if (xvfb::FindProgram("weston").empty()) GTEST_SKIP() << "weston is not installed (apt-get install weston)";
    Weston weston("", kWidth, kHeight);
    ASSERT_TRUE(weston.Ok()) << weston.Problem();
    support::SettingsFolder settings;
    for (const Saver* saver : {&kTovara, &kKunura}) {
        SCOPED_TRACE(saver->name);
        Child child({saver->path, "/s"}, {{"WAYLAND_DISPLAY", weston.Socket()},
                                          {"DISPLAY", std::nullopt},
                                          {"W16_DISPLAY", std::nullopt},
                                          {"SDL_VIDEODRIVER", std::nullopt},
                                          {"W16_WINDIR", settings.Path()}});
        EXPECT_EQ(child.WaitExit(kPatience), w16::kExitNoDisplay);
        EXPECT_EQ(child.Errors(), "w16: cannot open the screen (WAYLAND_DISPLAY=" + weston.Socket() +
                                      "): the Wayland compositor offers no seat (no keyboard or pointer), which the "
                                      "saver cannot be ended without\n");
    }
}

}  // namespace
