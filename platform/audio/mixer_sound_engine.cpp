/*
 * Plays effects and music through SDL_mixer, whose state is process-wide, hence the guard against
 * a second instance. The constructor starts SDL audio, then opens the device, and records each
 * success in its own flag; the destructor undoes just the steps that succeeded, in reverse.
 * Effects load on first use and stay cached until destruction, while music is one owned stream,
 * freed whenever another replaces it.
 */
#include "platform/audio/mixer_sound_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"

namespace pf {
namespace {
bool& engineExists() {
    static bool exists = false;
    return exists;
}
}  // namespace

struct MixerSoundEngine::Mixer {
    bool sdlAudio = false;  // the SDL audio subsystem is ours to quit
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> effects;
    std::unordered_set<std::string> unreadable;  // effect files that failed once, logged once
    Mix_Music* music = nullptr;
    std::string musicPath;

    // Looks in the cache, then among the known failures, and only then reads the file. The
    // returned chunk stays owned by the cache, so callers must not free it.
    Mix_Chunk* effect(const std::string& path) {
        if (auto it = effects.find(path); it != effects.end()) return it->second;
        if (unreadable.contains(path)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            log("Could not load sound file \"%s\": %s", path, Mix_GetError());
            unreadable.insert(path);
            return nullptr;
        }
        effects.emplace(path, chunk);
        return chunk;
    }

    // Clears the pointer and the path together, so the path is non-empty only while music is held.
    void dropMusic() {
        if (!music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
        musicPath.clear();
    }
};

MixerSoundEngine::MixerSoundEngine(const MixerOptions& options) : mixer_(std::make_unique<Mixer>()) {
    ZU_ASSERT(!engineExists(), "only one mixer sound engine may exist at a time");
    engineExists() = true;
    // A hint outlives the engine that set it, so an empty name clears what an earlier instance may
    // have forced.
    if (options.audioDriver.empty())
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.audioDriver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Sound is off: could not start SDL audio: %s", SDL_GetError());
        // The object still counts as constructed, so its destructor runs later and lets another
        // engine be created.
        return;
    }
    mixer_->sdlAudio = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Sound is off: could not open the audio device: %s", Mix_GetError());
        return;
    }
    mixer_->open = true;
    Mix_AllocateChannels(options.effectChannels);
}

MixerSoundEngine::~MixerSoundEngine() {
    if (mixer_->open) {
        // Channels stop before their chunks are freed, and both happen before the device closes,
        // since playback reads the chunk memory.
        Mix_HaltChannel(-1);
        mixer_->dropMusic();
        for (auto& [path, chunk] : mixer_->effects) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (mixer_->sdlAudio) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    engineExists() = false;
}

bool MixerSoundEngine::isOpen() const { return mixer_->open; }

void MixerSoundEngine::preloadEffect(const std::string& path) {
    if (mixer_->open) mixer_->effect(path);
}

void MixerSoundEngine::playEffect(const std::string& path) {
    if (!mixer_->open) return;
    Mix_Chunk* chunk = mixer_->effect(path);
    if (!chunk) return;
    // Channels keep the mixer's defaults: full volume, no panning effect, no resampling.
    if (Mix_PlayChannel(-1, chunk, 0) < 0) log("Could not play sound file \"%s\": %s", path, Mix_GetError());
}

void MixerSoundEngine::playBackgroundMusic(const std::string& path) {
    if (!mixer_->open) return;
    // The old music goes before the new file is tried, so a failed load leaves silence and an
    // empty path.
    mixer_->dropMusic();
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        log("Could not load music file \"%s\": %s", path, Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(music, -1) != 0) {
        log("Could not play music file \"%s\": %s", path, Mix_GetError());
        Mix_FreeMusic(music);
        return;
    }
    // Stored only once playback has started, so the music held here has always been accepted by
    // the mixer.
    mixer_->music = music;
    mixer_->musicPath = path;
}

void MixerSoundEngine::pauseBackgroundMusic() {
    if (mixer_->music) Mix_PauseMusic();
}

void MixerSoundEngine::resumeBackgroundMusic() {
    if (mixer_->music) Mix_ResumeMusic();
}

std::string MixerSoundEngine::backgroundMusicPath() const { return mixer_->musicPath; }

MusicState MixerSoundEngine::backgroundMusicState() const {
    if (!mixer_->music) return MusicState::Stopped;
    // Tested before Mix_PlayingMusic, which also reports paused music as playing.
    if (Mix_PausedMusic()) return MusicState::Paused;
    return Mix_PlayingMusic() ? MusicState::Playing : MusicState::Stopped;
}

int MixerSoundEngine::playingEffects() const { return mixer_->open ? Mix_Playing(-1) : 0; }

}  // namespace pf
