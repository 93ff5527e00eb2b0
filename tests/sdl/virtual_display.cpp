#include "tests/sdl/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace pf::test {
namespace {
constexpr int kStartTimeoutMs = 20000;
}

VirtualDisplay::VirtualDisplay() {
    // The software GL renderer would start a worker thread per core and a shader-cache thread; threads
    // that end while LeakSanitizer stops the world at exit can crash its tracer. Tests draw little.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
        name_ = display;
        return;
    }
    startXvfb();
    if (!available()) return;
    setenv("DISPLAY", name_.c_str(), 1);
    // The private display has no session bus; without this the bus library would launch one on it.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        busDisabled_ = true;
    }
}

void VirtualDisplay::startXvfb() {
    int ready[2];
    if (pipe(ready) != 0) {
        reason_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return;
    }
    const std::string fd = std::to_string(ready[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
        server_ = -1;
        close(ready[0]);
        reason_ = std::string("cannot start Xvfb (install the package xvfb): ") + std::strerror(spawned);
        return;
    }
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    while (poll(&wait, 1, kStartTimeoutMs) == 1) {
        char c;
        if (read(ready[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(ready[0]);
    if (number.empty()) {
        reason_ = "Xvfb started but reported no display";
        return;
    }
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    unsetenv("DISPLAY");
    if (busDisabled_) unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace pf::test
