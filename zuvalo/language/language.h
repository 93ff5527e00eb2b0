#pragma once
// Installs the description language in a program: the game becomes the interpreter's delegate
// (its factories and lookups), loads description files through the parse driver, and the
// difference coding finds the declarations of the objects it saves. Idempotent.

void zuInstallDescriptionLanguage();
