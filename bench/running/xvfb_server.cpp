/*
 * Turns a forked child into another program, and brings up an X server that way. The server is
 * told the number of a pipe's write end and reports its display through it, while the parent reads
 * the other end. A caller gets the display string only on success.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace running {

void Exec(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execvp returns only on failure. _exit leaves without flushing stdio buffers or running exit
    // handlers that the child inherited from its parent.
    execvp(args[0], args.data());
    std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
}

pid_t StartXvfb(const std::string& size, std::string& display) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t server = fork();
    if (server == 0) {
        close(ready[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        Exec({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", size + "x24", "-nolisten", "tcp",
              "-noreset"});
    }
    // With this copy open, a server that dies early would never give end of file, and the loop
    // below would sit out its 20 seconds.
    close(ready[1]);
    // The server writes its display number once it takes clients.
    std::string number;
    pollfd fd{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&fd, 1, 20000) > 0) {
        char buffer[16];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, n);
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) {
        std::fprintf(stderr, "Xvfb did not start\n");
        kill(server, SIGKILL);
        return -1;
    }
    display.assign(1, ':');
    display.append(number, 0, number.find('\n'));
    return server;
}

}  // namespace running
