/*
 * Plays a music file through the shared sound engine's one background channel. Starting and
 * resuming look the file up afresh by its name, and a name without a file starts nothing. Stopping
 * only pauses the channel, which leaves the file in place for a later resume.
 */
#include "zuvalo/sound/music.h"

#include "platform/audio/sound_engine.h"
#include "platform/runtime/builder.h"
#include "zuvalo/sound/sound.h"

PF_DEFINE_CLASS(ZuMusic)
PF_DEFINE_CLASS(ZuMusicFile)

void ZuMusic::startPlaying() { ZU_ABSTRACT(); }
void ZuMusic::resumePlaying() { ZU_ABSTRACT(); }
void ZuMusic::stopPlaying() { ZU_ABSTRACT(); }

void ZuMusic::describe(pf::ClassBuilder<ZuMusic>& c) {
    c.op("startPlaying", &ZuMusic::startPlaying)
        .op("resumePlaying", &ZuMusic::resumePlaying)
        .op("stopPlaying", &ZuMusic::stopPlaying);
}

void ZuMusicFile::startPlaying() {
    std::string file = zuSoundFilePath(path_ ? path_->str() : std::string());
    if (!file.empty()) pf::SoundEngine::current().playBackgroundMusic(file);
}

void ZuMusicFile::resumePlaying() {
    pf::SoundEngine& engine = pf::SoundEngine::current();
    std::string file = zuSoundFilePath(path_ ? path_->str() : std::string());
    // Another piece may have taken the channel since the pause; resuming it blindly would continue
    // that piece's music.
    if (!file.empty() && engine.backgroundMusicPath() == file) engine.resumeBackgroundMusic();
    else startPlaying();
}

void ZuMusicFile::stopPlaying() { pf::SoundEngine::current().pauseBackgroundMusic(); }

void ZuMusicFile::describe(pf::ClassBuilder<ZuMusicFile>& c) {
    c.field("path", &ZuMusicFile::path_).op("path", &ZuMusicFile::path).op("setPath:", &ZuMusicFile::setPath);
}
