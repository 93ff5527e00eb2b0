#pragma once
// What the Demo sets up before its interface: its own class registry (the earlier engine generation,
// its language and input handlers, the self-test runner with the Demo's segment test, the delegate)
// and the main bundle's resources in the Demo's content folder.

#include <string>

// Installs the Demo's registry (once) and makes its description files readable.
void installDemoClasses();
// The folder of the Demo's content; a failure naming where it looked when there is none.
std::string demoGameFolder(const std::string& executablePath);
