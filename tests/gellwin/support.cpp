/*
 * Builds the arrays, dictionaries and comparable text that tests work with, and registers an
 * environment that calls gwRegisterExtensions before the tests run.
 */
#include "support.h"

#include <gtest/gtest.h>

pf::Ref<pf::Array> strings(std::initializer_list<const char*> items) {
    std::vector<pf::Ref<pf::Object>> out;
    for (const char* s : items) out.push_back(pf::str(s));
    return pf::Array::withVector(std::move(out));
}

pf::Ref<pf::Array> numbers(std::initializer_list<long long> items) {
    std::vector<pf::Ref<pf::Object>> out;
    for (long long i : items) out.push_back(num(i));
    return pf::Array::withVector(std::move(out));
}

pf::Ref<pf::MutableDictionary> record(std::initializer_list<std::pair<const char*, pf::Ref<pf::Object>>> fields) {
    auto d = pf::MutableDictionary::make();
    for (const auto& [key, value] : fields) d->setObjectForKey(value, key);
    return d;
}

// An object that is not a String is described rather than refused, so a failed comparison shows
// what was there.
std::string text(const pf::Object* o) {
    if (!o) return "(none)";
    auto* s = pf::as<pf::String>(o);
    return s ? s->str() : "(not a string: " + o->description() + ")";
}

namespace {
// The library's operations are sent by selector in several suites.
class RegisterExtensions : public ::testing::Environment {
    void SetUp() override { gwRegisterExtensions(); }
};
// Initialising this constant is what makes the call, before the tests start; GoogleTest then owns
// the environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new RegisterExtensions);
}  // namespace
