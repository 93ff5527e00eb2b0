#pragma once
// Where a program finds its content: the folder "game" beside its executable (where the build puts
// it), else the installed data folder <prefix>/share/<program>/game.

#include <string>

namespace pf {

// The first of the two folders that holds `requiredFile`; a failure naming the program's title and
// both folders when neither does.
std::string contentFolder(const std::string& executablePath, const std::string& program, const std::string& title,
                          const std::string& requiredFile);
// The running program's own file, else argv0.
std::string runningExecutablePath(const char* argv0);

}  // namespace pf
