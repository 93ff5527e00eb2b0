/*
 * Turns a sound's resource name into a file of the main bundle and hands that file to the sound
 * engine as an effect. ZuSound keeps only the name and resolves it at each preload and each play,
 * so a changed path counts from the next call on. When no file is found, both calls leave the
 * engine alone.
 */
#include "zuvalo/sound/sound.h"

#include <set>

#include "platform/audio/sound_engine.h"
#include "platform/foundation/bundle.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"

PF_DEFINE_CLASS(ZuSound)

std::string zuSoundFilePath(const std::string& name) {
    std::string path = pf::Bundle::main().pathForResource(name, "");
    if (path.empty()) {
        // Shared by all callers for the life of the program, so an effect that is played again and
        // again logs its missing file once.
        static std::set<std::string> reported;
        if (reported.insert(name).second)
            pf::log("No sound file \"%s\" among the resources in \"%s\"; it stays silent", name,
                    pf::Bundle::main().resourcePath());
    }
    return path;
}

pf::Ref<ZuSound> ZuSound::soundWithPath(pf::String* path) {
    auto sound = pf::make<ZuSound>();
    sound->initWithPath(path);
    return sound;
}

void ZuSound::initWithPath(pf::String* path) { path_ = path; }

void ZuSound::preload() {
    std::string file = zuSoundFilePath(path_ ? path_->str() : std::string());
    if (!file.empty()) pf::SoundEngine::current().preloadEffect(file);
}

void ZuSound::play() {
    std::string file = zuSoundFilePath(path_ ? path_->str() : std::string());
    if (!file.empty()) pf::SoundEngine::current().playEffect(file);
}

std::string ZuSound::description() const { return pf::format("ZuSound(%@)", path_); }

void ZuSound::describe(pf::ClassBuilder<ZuSound>& c) {
    c.field("path", &ZuSound::path_)
        .classOp("soundWithPath:", [](const pf::Class&, pf::String* path) { return soundWithPath(path); })
        .op("initWithPath:", &ZuSound::initWithPath)
        .op("preload", &ZuSound::preload)
        .op("play", &ZuSound::play)
        .op("path", &ZuSound::path)
        .op("setPath:", &ZuSound::setPath);
}
