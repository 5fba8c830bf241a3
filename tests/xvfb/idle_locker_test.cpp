// Without xscreensaver: an idle locker that starts the saver when the X server's own screen-saver timer runs
// out, as many X11 desktops blank. `xss-lock -- tovara /s` on an Xvfb, the timer run out at once with
// `xset s activate`; xss-lock asks the login manager for its session, which a machine without one gets from a
// stand-in (python3-dbusmock's logind) on a message bus of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "settings_folder.h"

namespace {

using xvfb::Child;

class IdleLocker : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xss-lock", "xset", "xdotool", "dbus-daemon", "dbus-send"}) {
            if (xvfb::FindProgram(tool).empty()) {
                GTEST_SKIP() << tool
                             << " is not installed (apt-get install xss-lock x11-xserver-utils xdotool "
                                "dbus-daemon dbus-bin)";
            }
        }
        if (xvfb::Run({kPython, "-c", "import dbusmock"}, "") != 0) {
            GTEST_SKIP() << "python3-dbusmock is not installed (apt-get install python3-dbusmock)";
        }
        server_ = std::make_unique<xvfb::Server>(800, 600, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();

        // The bus, and logind's stand-in on it with one session, c1.
        bus_ = std::make_unique<Child>(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=1"}, xvfb::Environment{});
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            bus_->ReadFor(20);
            return !bus_->Lines().empty();
        })) << bus_->Errors();
        address_ = bus_->Lines()[0];
        calls_ = settings_.PathOf("logind.calls");
        logind_ = std::make_unique<Child>(std::vector<std::string>{kPython, "-m", "dbusmock", "--template", "logind",
                                                                   "--system", "--logfile", calls_},
                                          xvfb::Environment{{"DBUS_SYSTEM_BUS_ADDRESS", address_}});
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            return xvfb::Run({"dbus-send", "--bus=" + address_, "--print-reply", "--dest=org.freedesktop.login1",
                              "/org/freedesktop/login1", "org.freedesktop.DBus.Mock.AddSession", "string:c1",
                              "string:seat0", "uint32:" + std::to_string(getuid()), "string:user", "boolean:true"},
                             "") == 0;
        })) << logind_->Errors();
    }

    const std::string& Display() const { return server_->Display(); }

    // The windows of class `name` that are mapped.
    std::string Windows(const char* name) {
        std::string ids;
        xvfb::Run({"xdotool", "search", "--onlyvisible", "--class", name}, Display(), &ids);
        return ids;
    }

    // Whether TOVARA's top lane shows a figure, coming in from the left at a tenth of the height.
    bool TopLaneLit() {
        const xvfb::Picture p = xvfb::Capture(Display());
        for (int x = 0; x < 200 && x < p.width && p.height > 60; ++x) {
            if (p.At(x, 60) != 0) return true;
        }
        return false;
    }

    static constexpr const char* kPython = "/usr/bin/python3";
    support::SettingsFolder settings_;
    std::unique_ptr<xvfb::Server> server_;
    std::unique_ptr<Child> bus_, logind_;
    std::string address_;
    std::string calls_;  // what the stand-in was asked, a line a call
};

TEST_F(IdleLocker, XssLockStartsTheSaverWhenTheServersIdleTimeRunsOut) {
    Child locker({"xss-lock", "--session", "c1", "--", W16_TOVARA, "/s"}, {{"DISPLAY", Display()},
                                                                           {"DBUS_SYSTEM_BUS_ADDRESS", address_},
                                                                           {"W16_DISPLAY", std::nullopt},
                                                                           {"WAYLAND_DISPLAY", std::nullopt},
                                                                           {"W16_WINDIR", settings_.Path()},
                                                                           {"XDG_RUNTIME_DIR", settings_.Path()}});
    // xss-lock is ready once it listens to its session's signals (it stops on the first lock when the timer
    // runs out before it has its session): the bus shows the rule it adds for them.
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        std::string rules;
        xvfb::Run({"dbus-send", "--bus=" + address_, "--print-reply", "--dest=org.freedesktop.DBus",
                   "/org/freedesktop/DBus", "org.freedesktop.DBus.Debug.Stats.GetAllMatchRules"},
                  "", &rules);
        return rules.find("path='/org/freedesktop/login1/session/c1'") != std::string::npos;
    })) << locker.Errors()
        << settings_.Read("logind.calls").value_or("");
    // Each time the timer runs out the saver comes up and covers the screen, and a key ends it, while the
    // locker keeps watching.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE("time " + std::to_string(time));
        EXPECT_EQ(Windows("tovara"), "") << "the saver runs before the idle time has run out";
        ASSERT_EQ(xvfb::Run({"xset", "s", "activate"}, Display()), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return !Windows("tovara").empty(); })) << locker.Errors();
        EXPECT_TRUE(xvfb::WaitUntil([&] { return TopLaneLit(); })) << locker.Errors();
        xvfb::SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/xss-lock.png");
        ASSERT_EQ(xvfb::Run({"xdotool", "key", "space"}, Display()), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Windows("tovara").empty(); })) << "a key does not end the saver";
        EXPECT_TRUE(locker.Running()) << locker.Errors() << settings_.Read("logind.calls").value_or("");
    }
}

}  // namespace
