#include "tests/sound/sound_support.h"

#include "platform/audio/sound_engine.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/foundation.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sound/register_sound.h"

namespace {
const std::string kFolder = std::string(ZU_FIXTURES) + "/sound";
}

std::string soundFile(const std::string& name) { return kFolder + "/" + name; }
pf::SoundCall preloadOf(const std::string& name) { return {pf::SoundCall::Kind::PreloadEffect, soundFile(name)}; }
pf::SoundCall playOf(const std::string& name) { return {pf::SoundCall::Kind::PlayEffect, soundFile(name)}; }
pf::SoundCall musicOf(const std::string& name) { return {pf::SoundCall::Kind::PlayMusic, soundFile(name)}; }
pf::SoundCall pauseCall() { return {pf::SoundCall::Kind::PauseMusic, {}}; }
pf::SoundCall resumeCall() { return {pf::SoundCall::Kind::ResumeMusic, {}}; }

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

void SoundTest::SetUp() {
    pf::ClassRegistry::install(&soundTestRegistry());
    pf::SoundEngine::install(&engine);
    previousResources_ = pf::Bundle::main().resourcePath();
    pf::Bundle::main().setResourcePath(kFolder);
}

void SoundTest::TearDown() {
    pf::Bundle::main().setResourcePath(previousResources_);
    pf::SoundEngine::install(nullptr);
}
