// Why a display does not open, from the sockets of a folder of the test's own: none, one left from a server
// that ended, one that a server listens on, and names that are no display's.
#include "w16/display/sdl/unreachable.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace w16::display::sdl {
namespace {

// Holds three sockets in a new folder for each test, which stands in for both the X socket folder
// and the Wayland runtime folder. The descriptors stay open until TearDown, since X7 and wayland-1
// answer only while their listeners live.
class Unreachable : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp puts the name it chose in place of the X's.
        char pattern[] = "/tmp/w16-unreachable-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // X7: a server listens; X8: the socket of a server that ended (bound, no one listening).
        listening_ = Bind(folder_ + "/X7", true);
        ended_ = Bind(folder_ + "/X8", false);
        compositor_ = Bind(folder_ + "/wayland-1", true);
    }
    void TearDown() override {
        // The descriptors are still -1 if SetUp stopped before binding, as TearDown runs then too.
        for (const int fd : {listening_, ended_, compositor_})
            if (fd >= 0) close(fd);
        std::filesystem::remove_all(folder_);
    }

    // Makes a Unix socket file at the path and returns its descriptor, which the caller has to
    // close. Without listen the file exists but connections to it are refused, just as with a file
    // that outlived its server.
    static int Bind(const std::string& path, bool listen) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and one byte is held back, so the path always ends in a null.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        if (listen) {
            // Nothing ever accepts: the kernel completes a connection to a listening socket by
            // queueing it. The leading colons are needed because the parameter hides the
            // function's name.
            EXPECT_EQ(::listen(fd, 1), 0);
        }
        return fd;
    }

    std::string folder_;
    int listening_ = -1, ended_ = -1, compositor_ = -1;
};

TEST_F(Unreachable, AnXDisplaySaysWhyItDoesNotOpen) {
    struct Case {
        std::string name, why;
    };
    // Only the display number picks the socket, so :7.1 gives the answer of :7 and unix:9.0 that
    // of :9. A number too large to be a display's is treated as a malformed name, not as a missing
    // socket, and an empty name has an answer of its own.
    const Case cases[] = {
        {":9", "no X server runs there (there is no socket " + folder_ + "/X9)"},
        {"unix:9.0", "no X server runs there (there is no socket " + folder_ + "/X9)"},
        {":8", "no X server runs there any more (" + folder_ + "/X8 is left from one that ended)"},
        {":7", "an X server answers there, but SDL could not use it (x11 not available)"},
        {":7.1", "an X server answers there, but SDL could not use it (x11 not available)"},
        {"", "DISPLAY is not set"},
        {"nine", "that is no X display's name (:NUMBER, or HOST:NUMBER for another machine's)"},
        {":", "that is no X display's name (:NUMBER, or HOST:NUMBER for another machine's)"},
        {":7x", "that is no X display's name (:NUMBER, or HOST:NUMBER for another machine's)"},
        {":99999999999", "that is no X display's name (:NUMBER, or HOST:NUMBER for another machine's)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SDL's own error text appears in the answer only where a server answers; in the other
        // cases the socket or the name already explains the failure.
        EXPECT_EQ(WhyXDisplayFails(c.name, "x11 not available", folder_), c.why);
    }
}

TEST_F(Unreachable, AWaylandDisplaySaysWhyItDoesNotOpen) {
    struct Case {
        std::string name;
        const char* runtime;
        std::string why;
    };
    // A bare name is looked up in the runtime folder and cannot be resolved without one, while a
    // full path needs none. An empty name stands for wayland-0, which SetUp does not make, so its
    // socket is reported as absent.
    const Case cases[] = {
        {"wayland-2", folder_.c_str(),
         "no Wayland compositor runs there (there is no socket " + folder_ + "/wayland-2)"},
        {folder_ + "/wayland-2", nullptr,
         "no Wayland compositor runs there (there is no socket " + folder_ + "/wayland-2)"},
        {"wayland-1", folder_.c_str(), "a Wayland compositor answers there, but SDL could not use it (no seat)"},
        {"wayland-1", nullptr, "XDG_RUNTIME_DIR, the folder of its socket, is not set"},
        {"", folder_.c_str(), "no Wayland compositor runs there (there is no socket " + folder_ + "/wayland-0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WhyWaylandDisplayFails(c.name, c.runtime, "no seat"), c.why);
    }
}

}  // namespace
}  // namespace w16::display::sdl
