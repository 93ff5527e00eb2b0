#pragma once
// Files and folders. Nothing here throws: queries answer false or none, changes report success.

#include <optional>
#include <string>
#include <vector>

namespace pf::files {

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
// Creates the folder and any missing parents; true when the folder exists afterwards.
bool createDirectories(const std::string& path);
// Every file and folder below the folder, as full paths, sorted; empty when it is no folder.
std::vector<std::string> listRecursive(const std::string& folder);
// Removes the file or the folder with everything in it; true when nothing is left at the path.
bool removeRecursive(const std::string& path);

// The folder for the player's saves: $ZUVALO_DOCUMENTS, else $XDG_DATA_HOME/zuvalo, else
// ~/.local/share/zuvalo. Not created here.
std::string documentsPath();
// Overrides documentsPath() for tests; an empty path removes the override.
void setDocumentsPathForTesting(const std::string& path);

// The whole file, or none when it cannot be read.
std::optional<std::string> readFile(const std::string& path);
// Writes a temporary file in the same folder and renames it over the path, so the path holds
// either its old content or all of the new. False (and the old content untouched) on failure.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace pf::files
