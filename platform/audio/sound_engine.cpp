/*
 * Keeps the single engine pointer of the process; install must come before current, which asserts
 * on null, and the engine stays owned by its installer.
 */
#include "platform/audio/sound_engine.h"

#include "platform/runtime/failure.h"

namespace pf {
namespace {
SoundEngine*& installedEngine() {
    static SoundEngine* engine = nullptr;
    return engine;
}
}  // namespace

SoundEngine& SoundEngine::current() {
    SoundEngine* e = installedEngine();
    ZU_ASSERT(e, "no sound engine is installed for this program");
    return *e;
}

void SoundEngine::install(SoundEngine* engine) { installedEngine() = engine; }

}  // namespace pf
