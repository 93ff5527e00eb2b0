/*
 * Finds the content folder by probing two places relative to the executable, whose own path comes
 * from Linux's /proc.
 */
#include "platform/foundation/content_folder.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/failure.h"

namespace pf {

std::string contentFolder(const std::string& executablePath, const std::string& program, const std::string& title,
                          const std::string& requiredFile) {
    const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
    // For /opt/bin/demo with program "demo" these are /opt/bin/game and /opt/share/demo/game;
    // normalizing removes the ".." so the failure message reads plainly.
    const std::string candidates[] = {(bin / "game").lexically_normal().string(),
                                      (bin / ".." / "share" / program / "game").lexically_normal().string()};
    for (const std::string& folder : candidates)
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / requiredFile)) return folder;
    fail(format("%s finds no %s in %s nor in %s", title, requiredFile, candidates[0], candidates[1]));
}

std::string runningExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // A null argv0 becomes an empty path.
    return error ? std::string(argv0 ? argv0 : "") : self.string();
}

}  // namespace pf
