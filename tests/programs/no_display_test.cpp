// Started where there is no display, every program says so and exits with a failure instead of
// running on a driver that shows nothing.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> programs() {
    std::vector<std::string> paths;
    std::stringstream list(ZU_PROGRAMS);
    for (std::string path; std::getline(list, path, '|');) paths.push_back(path);
    return paths;
}

struct ProgramRun {
    int status = -1;  // the exit status, or -1 when the program did not exit by itself
    std::string output;
};

// Runs the program without any display in its environment, for at most a minute.
ProgramRun runWithoutDisplay(const std::string& program) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/nonexistent "
                                "timeout 60 '" + program + "' 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
    const int wait = pclose(pipe);
    if (WIFEXITED(wait) && WEXITSTATUS(wait) != 124) run.status = WEXITSTATUS(wait);
    return run;
}

TEST(NoDisplay, EveryProgramSaysThereIsNoDisplayAndFails) {
    const std::vector<std::string> paths = programs();
    ASSERT_FALSE(paths.empty());
    for (const std::string& program : paths) {
        ProgramRun run = runWithoutDisplay(program);
        EXPECT_GT(run.status, 0) << program << " (-1: still running after a minute)\n" << run.output;
        EXPECT_NE(run.output.find("Could not open the window: no display"), std::string::npos) << program << "\n"
                                                                                                << run.output;
    }
}

}  // namespace
