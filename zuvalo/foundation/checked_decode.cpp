#include "zuvalo/foundation/checked_decode.h"

void ZuCheckDecodedClass(const pf::Object* value, const std::string& key, const pf::Class& expected) {
    if (value && !value->isKindOf(expected))
        pf::fail(pf::format("the saved \"%s\" holds a %s, not a %s", key, value->objClass().name(), expected.name()));
}

void ZuCheckDecodedClassNamed(const pf::Object* value, const std::string& key, const std::string& className) {
    if (const pf::Class* expected = pf::ClassRegistry::current().classNamed(className))
        ZuCheckDecodedClass(value, key, *expected);
}

void ZuCheckDecodedBehaviorConfig(const pf::Object& running, const pf::Object* config) {
    const std::string& name = running.objClass().name();
    if (!name.starts_with("ZuActive")) return;
    const pf::Class* description = pf::ClassRegistry::current().classNamed("Zu" + name.substr(8));
    if (!description) return;
    if (!config) pf::fail(pf::format("the saved \"config\" holds no object, not a %s", description->name()));
    ZuCheckDecodedClass(config, "config", *description);
}
