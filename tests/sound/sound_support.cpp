/*
 * Builds one class registry on first use and installs that same registry before each sound test,
 * so a class added by one test stays registered for the later ones.
 */
#include "tests/sound/sound_support.h"

#include "platform/foundation/foundation.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sound/register_sound.h"

pf::ClassRegistry& soundTestRegistry() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;  // lives as long as the test program
        pf::registerClasses(*r);
        pf::registerFoundationClasses(*r);
        zuRegisterCodingClasses(*r);
        zuRegisterSoundClasses(*r);
        return r;
    }();
    return *registry;
}

void SoundTest::SetUp() { pf::ClassRegistry::install(&soundTestRegistry()); }
