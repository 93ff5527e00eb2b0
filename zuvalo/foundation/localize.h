#pragma once
// Localised text: a key looked up in the default table of the main bundle.

#include <string>

// The text of the player's language for the key; the key itself where the table has no entry.
std::string zuLocalize(const std::string& key);

// Adds "zuLocalize" to the runtime's strings, so description text can be localised by selector.
void zuRegisterLocalizeExtension();
