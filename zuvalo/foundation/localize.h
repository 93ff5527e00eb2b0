#pragma once
// Localised text: a key looked up in the default table of the main bundle.

#include <string>

#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"

// The text of the player's language for the key; the key itself where the table has no entry.
std::string zuLocalize(const std::string& key);

// The localised text for the key used as a format with the arguments. A translation whose
// conversions do not fit the arguments (a stray "%", a conversion it does not know, more asked for
// than given) is shown as written, with a log line naming the key and the table.
template <class... Args>
std::string zuLocalizedFormat(const std::string& key, const Args&... args) {
    std::string text = zuLocalize(key);
    try {
        return pf::format(text, args...);
    } catch (const pf::Failure& failure) {
        pf::log("The text of the key \"%s\" in the table Localizable does not fit its %d arguments, so it is shown "
                "as written: %s",
                key, static_cast<int>(sizeof...(Args)), failure.what());
        return text;
    }
}

// Adds "zuLocalize" to the runtime's strings, so description text can be localised by selector.
void zuRegisterLocalizeExtension();
