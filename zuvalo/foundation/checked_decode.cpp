/*
 * Checks values just read from a save and raises a failure that names the key when one does not
 * fit. The checks by class come down to a single kind test, reached with the class itself, with
 * its name, or with a name derived from a running behaviour. The check for plain data instead
 * walks the whole value and stops at the first entry of another kind.
 */
#include "zuvalo/foundation/checked_decode.h"

#include <unordered_set>
#include <vector>

#include "platform/runtime/data.h"
#include "platform/runtime/date.h"

void ZuCheckDecodedClass(const pf::Object* value, const std::string& key, const pf::Class& expected) {
    if (value && !value->isKindOf(expected))
        pf::fail(pf::format("the saved \"%s\" holds a %s, not a %s", key, value->objClass().name(), expected.name()));
}

void ZuCheckDecodedClassNamed(const pf::Object* value, const std::string& key, const std::string& className) {
    // The name is looked up in the registry current at the time of the call, so the answer can
    // change with it.
    if (const pf::Class* expected = pf::ClassRegistry::current().classNamed(className))
        ZuCheckDecodedClass(value, key, *expected);
}

void ZuCheckDecodedPropertyList(const pf::Object* value, const std::string& key) {
    // Pending objects wait in a list of their own rather than in recursive calls, so deep nesting
    // does not use up the call stack. The set of seen objects also ends the walk when a list
    // contains itself.
    std::vector<const pf::Object*> toVisit{value};
    std::unordered_set<const pf::Object*> seen;  // a list held twice is looked at once
    while (!toVisit.empty()) {
        const pf::Object* object = toVisit.back();
        toVisit.pop_back();
        if (!object || !seen.insert(object).second || pf::as<pf::String>(object) || pf::as<pf::Number>(object) || pf::as<pf::Date>(object) ||
            pf::as<pf::Data>(object))
            continue;
        if (const auto* list = pf::as<pf::Array>(object)) {
            for (const auto& entry : *list) toVisit.push_back(entry.get());
        } else if (const auto* dictionary = pf::as<pf::Dictionary>(object)) {
            for (const auto& [k, v] : *dictionary) {
                if (!pf::as<pf::String>(k.get()))
                    pf::fail(pf::format("the saved \"%s\" holds a key %@, which is no text", key, k.get()));
                toVisit.push_back(v.get());
            }
        } else {
            pf::fail(pf::format("the saved \"%s\" holds a %s, which is no plain data", key, object->objClass().name()));
        }
    }
}

void ZuCheckDecodedBehaviorConfig(const pf::Object& running, const pf::Object* config) {
    const std::string& name = running.objClass().name();
    if (!name.starts_with("ZuActive")) return;
    // The first 8 characters are "ZuActive": "ZuActiveWalkBehavior" leaves "WalkBehavior", which
    // gives "ZuWalkBehavior".
    const pf::Class* description = pf::ClassRegistry::current().classNamed("Zu" + name.substr(8));
    if (!description) return;
    // Null needs its own test, because ZuCheckDecodedClass lets it pass.
    if (!config) pf::fail(pf::format("the saved \"config\" holds no object, not a %s", description->name()));
    ZuCheckDecodedClass(config, "config", *description);
}
