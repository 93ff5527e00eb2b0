#pragma once
// What the game program sets up before its interface: the class registry with the engine and the
// game's own classes, and the main bundle's resources in the game folder.

#include <string>

// Installs the program's registry (once) and the description language.
void installCorvennaClasses();
// The folder of the game's content: "game" next to the executable when it is there, else the
// folder in the source tree.
std::string corvennaGameFolder(const std::string& executablePath);
