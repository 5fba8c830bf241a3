/*
 * Explains why a display did not open by connecting to the socket its name stands for and putting
 * the outcome into words. The two Why functions parse or complete the name, then pass a path or a
 * host and port to ConnectLocal or ConnectRemote, which close each socket they open and send
 * nothing over it. A result of 0 means something accepted, so the trouble lies past the connection
 * and Answered quotes SDL's error; otherwise the errno picks the sentence. No state is kept
 * between calls, but a remote check blocks while it looks up the host and waits for answers.
 */
#include "w16/display/sdl/unreachable.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace w16::display::sdl {

namespace {

constexpr int kFirstXPort = 6000;                // display N listens on TCP port 6000 + N
constexpr int kRemoteAnswerMilliseconds = 3000;  // how long a remote host is given to answer

// Connects to a local socket (in the abstract namespace when `abstract`): 0 when something accepts, else errno.
int ConnectLocal(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    // Keeps a zero byte after a path and room for the leading one of an abstract name: with
    // Linux's 108-byte sun_path, 107 and 106 characters fit.
    if (path.size() + offset >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    // The exact length matters for an abstract name, where each byte counted belongs to the name,
    // so trailing zeros would name another socket. "/tmp/.X11-unix/X0" has 17 characters, giving 2
    // + 1 + 17 = 20 on Linux.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    // errno is saved before close, which may change it.
    const int result = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ? 0 : errno;
    close(fd);
    return result;
}

// Connects to `host` on `port`, waiting a little for an answer: 0 when something accepts, else errno, or -1
// with `problem` set when the host is not known.
int ConnectRemote(const std::string& host, int port, std::string& problem) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int failed = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); failed != 0) {
        problem = gai_strerror(failed);
        return -1;
    }
    // Stands when no socket could be made for the addresses found.
    int result = ECONNREFUSED;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) continue;
        result = connect(fd, a->ai_addr, a->ai_addrlen) == 0 ? 0 : errno;
        if (result == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            // Stays the result when poll runs out of time. The wait applies to each address, so
            // two silent ones take about six seconds.
            result = ETIMEDOUT;
            if (poll(&p, 1, kRemoteAnswerMilliseconds) == 1) {
                socklen_t size = sizeof result;
                // Writable means only that the attempt has ended; SO_ERROR tells how, with 0 for a
                // connection.
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size);
            }
        }
        close(fd);
        // The first address that accepts settles it; otherwise the last one tried gives the error.
        if (result == 0) break;
    }
    freeaddrinfo(found);
    return result;
}

// What a failed connection to a local socket says.
std::string LocalFailure(const char* what, const std::string& path, int error) {
    if (error == ENOENT) return std::string("no ") + what + " runs there (there is no socket " + path + ")";
    // A socket's file outlives the server that bound it, so a refusal differs from a missing file.
    if (error == ECONNREFUSED)
        return std::string("no ") + what + " runs there any more (" + path + " is left from one that ended)";
    return "the program cannot connect to " + path + " (" + std::strerror(error) + ")";
}

std::string Answered(const char* what, std::string_view sdlError) {
    return std::string(what) + " answers there, but SDL could not use it (" + std::string(sdlError) + ")";
}

}  // namespace

std::string WhyXDisplayFails(std::string_view name, std::string_view sdlError, std::string_view socketFolder) {
    if (name.empty()) return "DISPLAY is not set";
    // [PROTOCOL/][HOST]:NUMBER[.SCREEN]
    std::string_view rest = name;
    std::string_view protocol;
    if (const size_t slash = rest.find('/'); slash != std::string_view::npos) {
        protocol = rest.substr(0, slash);
        rest.remove_prefix(slash + 1);
    }
    // The last colon divides, so a host may hold colons itself: "::1:0" gives host "::1" and
    // number "0".
    const size_t colon = rest.rfind(':');
    std::string_view number = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    number = number.substr(0, number.find('.'));
    // At most five digits keep stoi and the port sum within an int.
    if (colon == std::string_view::npos || number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string_view::npos)
        return "that is no X display's name (:NUMBER, or HOST:NUMBER for another machine's)";
    const std::string host(rest.substr(0, colon));
    const int display = std::stoi(std::string(number));

    if (host.empty() || host == "unix" || protocol == "unix") {
        const std::string path = std::string(socketFolder) + "/X" + std::string(number);
        // Linux servers listen in the abstract namespace as well; some only there.
        if (ConnectLocal(path, true) == 0) return Answered("an X server", sdlError);
        // This error is the one reported, since the message names the socket's file.
        const int error = ConnectLocal(path, false);
        if (error == 0) return Answered("an X server", sdlError);
        return LocalFailure("X server", path, error);
    }
    std::string problem;
    const int port = kFirstXPort + display;
    const int error = ConnectRemote(host, port, problem);
    if (error == 0) return Answered("an X server", sdlError);
    if (error < 0) return "the host " + host + " is not known (" + problem + ")";
    return "no X server answers on " + host + " (TCP port " + std::to_string(port) + ": " + std::strerror(error) + ")";
}

std::string WhyWaylandDisplayFails(std::string_view name, const char* runtimeFolder, std::string_view sdlError) {
    // As the client library does: wayland-0 unless named, in the runtime folder unless a path.
    const std::string socket = name.empty() ? "wayland-0" : std::string(name);
    std::string path = socket;
    if (socket[0] != '/') {
        if (!runtimeFolder || !*runtimeFolder) return "XDG_RUNTIME_DIR, the folder of its socket, is not set";
        path = std::string(runtimeFolder) + "/" + socket;
    }
    const int error = ConnectLocal(path, false);
    if (error == 0) return Answered("a Wayland compositor", sdlError);
    return LocalFailure("Wayland compositor", path, error);
}

}  // namespace w16::display::sdl
