/*
 * Looks keys up in the main bundle and offers the same lookup to runtime strings as a selector.
 */
#include "zuvalo/foundation/localize.h"

#include "platform/foundation/bundle.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/string.h"

std::string zuLocalize(const std::string& key) { return pf::Bundle::main().localizedString(key, "", ""); }

void zuRegisterLocalizeExtension() {
    pf::extend<pf::String>().fn("zuLocalize", [](const pf::String& s) { return zuLocalize(s.str()); });
}
