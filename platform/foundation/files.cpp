/*
 * Wraps std::filesystem and POSIX file calls so that failures come back as return values. The
 * filesystem calls take an error_code, which turns a failed query into false or ends a listing
 * early. Replacing a file runs in a fixed order: create a temporary file, write, sync, close,
 * rename. The documents path override is shared by the whole process and looked up again on each
 * call.
 */
#include "platform/foundation/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace pf::files {
namespace {

// Built on first use, so it does not depend on static initialization order; empty means no
// override.
std::string& documentsOverride() {
    static std::string path;
    return path;
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at
        // offset 4 with 6 left.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a new file beside `path` that no one else uses; -1 when the folder refuses.
int openTemporaryBeside(const std::string& path, std::string& tempPath) {
    fs::path target(path);
    std::string stem = ".";  // appended piecewise: GCC 12 warns falsely on "." + std::string
    stem += target.filename().string();
    stem += ".tmp-" + std::to_string(::getpid()) + "-";
    // Kept across calls, so names do not repeat: process 42 saving a.sav tries .a.sav.tmp-42-1,
    // and the next attempt or save ends in 2.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (target.parent_path() / (stem + std::to_string(++counter))).string();
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL refuses a name already taken, the one failure that another number can cure.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool createDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories answers false for a folder that already existed, so the outcome is
    // checked instead.
    return isDirectory(path);
}

std::vector<std::string> listRecursive(const std::string& folder) {
    std::vector<std::string> out;
    if (!isDirectory(folder)) return out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        out.push_back(it->path().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool removeRecursive(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::remove_all(path, ec);
    // symlink_status does not follow links, so a dangling link still counts as something left.
    return !fs::exists(fs::symlink_status(path, ec));
}

std::string documentsPath() {
    if (!documentsOverride().empty()) return documentsOverride();
    if (std::string d = environment("ZUVALO_DOCUMENTS"); !d.empty()) return d;
    // XDG_DATA_HOME counts only when absolute.
    if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return (fs::path(xdg) / "zuvalo").string();
    return (fs::path(environment("HOME")) / ".local/share/zuvalo").string();
}

void setDocumentsPathForTesting(const std::string& path) { documentsOverride() = path; }

std::optional<std::string> readFile(const std::string& path) {
    if (path.empty() || isDirectory(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    if (path.empty() || isDirectory(path)) return false;
    std::string temp;
    int fd = openTemporaryBeside(path, temp);
    if (fd < 0) return false;
    // Synced before the rename, so the path cannot come to name data that has not reached the
    // disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace pf::files
