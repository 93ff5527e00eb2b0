#pragma once
// What the game program sets up before its interface: the class registry with the engine and the
// game's own classes, and the main bundle's resources in the game folder.

#include <string>

// Installs the program's registry (once) and the description language.
void installCorvennaClasses();
// The folder of the game's content: "game" beside the executable (where the build puts it), else
// the installed data folder <prefix>/share/corvenna01/game, whichever first holds the first room's
// file; a failure naming both folders when neither does.
std::string corvennaGameFolder(const std::string& executablePath);
