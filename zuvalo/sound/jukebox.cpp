/*
 * Plays one song at a time and lets it expire on a notification. Starting a song first stops the
 * old one and drops its registration, then registers for the new expiry. When that notification
 * arrives, the jukebox falls back to the song of the context's current room, which itself expires
 * when the room changes, so the music follows the rooms. The current song and its expiry name and
 * sender are set and cleared together in these steps.
 */
#include "zuvalo/sound/jukebox.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuJukebox)

namespace {

// Answers nothing for a missing receiver or an unknown selector, so calls can be chained without a
// test after each one.
pf::Ref<pf::Object> answerOf(pf::Object* receiver, const char* selector) {
    pf::Sel s = pf::sel(selector);
    if (!receiver || !pf::respondsToSelector(receiver, s)) return nullptr;
    return pf::perform(receiver, s);
}

}  // namespace

ZuJukebox::~ZuJukebox() {
    // A destructor must not throw: a failure here (no sound engine any more) only goes to the log.
    try {
        stopMusic();
    } catch (const pf::Failure& failure) {
        pf::log("The jukebox could not stop its music: %s", failure.what());
    }
}

void ZuJukebox::initWithContext(pf::Object* context) { context_ = context; }

void ZuJukebox::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    // A loaded jukebox has its expiry name back but must register again; the song is not started
    // here.
    if (expirationName_) observeExpiry();
}

void ZuJukebox::observeExpiry() {
    pf::NotificationCenter::defaultCenter().addObserver(this, pf::sel("stopMusicNotification:"),
                                                        expirationName_->str(), expirationObject_.get());
}

void ZuJukebox::pauseMusic() {
    // The song stays current and its expiry stays registered, so it can be resumed, or can expire
    // while paused.
    if (currentMusic_) currentMusic_->stopPlaying();
}

void ZuJukebox::resumeMusic() {
    if (currentMusic_) currentMusic_->resumePlaying();
}

void ZuJukebox::stopMusic() {
    if (currentMusic_) currentMusic_->stopPlaying();
    // The registration is removed by name and sender, so this has to come before both are cleared
    // below.
    if (expirationName_)
        pf::NotificationCenter::defaultCenter().removeObserver(this, expirationName_->str(), expirationObject_.get());
    currentMusic_ = nullptr;
    expirationName_ = nullptr;
    expirationObject_ = nullptr;
}

void ZuJukebox::stopMusicNotification(pf::Notification*) { revertToDefaultMusic(); }

void ZuJukebox::playMusicExpiresOnNotificationNameObject(ZuMusic* music, pf::String* name, pf::Object* sender) {
    // stopMusic clears currentMusic_, which may hold the last reference when the same song is
    // played again.
    pf::Ref<ZuMusic> keep(music);
    stopMusic();
    currentMusic_ = music;
    expirationName_ = name;
    expirationObject_ = sender;
    // Without a name the song has no expiry and stays until it is stopped or replaced.
    if (name) observeExpiry();
    if (music) music->startPlaying();
}

void ZuJukebox::revertToDefaultMusic() {
    stopMusic();
    // The context is held weakly; this reference keeps it alive while it is passed on as the
    // sender.
    pf::Ref<pf::Object> context = context_.lock();
    // If the room has no song, the jukebox stays silent with no expiry registered.
    if (pf::Ref<ZuMusic> song = defaultMusic())
        playMusicExpiresOnNotificationNameObject(song, pf::str(kZuRoomChangedNotification), context);
}

pf::Ref<ZuMusic> ZuJukebox::defaultMusic() const {
    // The path is context, room, the room's music, its current song; a gap at any point ends in no
    // song.
    pf::Ref<pf::Object> room = answerOf(context_.get(), "roomItem");
    pf::Ref<pf::Object> aspect = answerOf(room, "music");
    pf::Ref<pf::Object> song = answerOf(aspect, "currentMusic");
    if (song && !pf::as<ZuMusic>(song.get())) pf::log("The room %@ has %@ as its song, which is no music", room, song);
    // An object of another kind has been logged above and counts as no song.
    return pf::Ref<ZuMusic>(pf::as<ZuMusic>(song.get()));
}

void ZuJukebox::startDefaultMusicForRoomIfNeeded() {
    // A paused song is still current and is therefore not replaced.
    if (!currentMusic_) revertToDefaultMusic();
}

void ZuJukebox::describe(pf::ClassBuilder<ZuJukebox>& c) {
    c.field("context", &ZuJukebox::context_)
        .field("currentMusic", &ZuJukebox::currentMusic_)
        .field("expirationName", &ZuJukebox::expirationName_)
        .field("expirationObject", &ZuJukebox::expirationObject_)
        .op("initWithContext:", &ZuJukebox::initWithContext)
        .op("pauseMusic", &ZuJukebox::pauseMusic)
        .op("resumeMusic", &ZuJukebox::resumeMusic)
        .op("stopMusic", &ZuJukebox::stopMusic)
        .op("stopMusicNotification:", &ZuJukebox::stopMusicNotification)
        .op("playMusic:expiresOnNotificationName:object:", &ZuJukebox::playMusicExpiresOnNotificationNameObject)
        .op("revertToDefaultMusic", &ZuJukebox::revertToDefaultMusic)
        .op("startDefaultMusicForRoomIfNeeded", &ZuJukebox::startDefaultMusicForRoomIfNeeded)
        .op("context", &ZuJukebox::context)
        .op("setContext:", &ZuJukebox::setContext)
        .op("currentMusic", &ZuJukebox::currentMusic)
        .op("setCurrentMusic:", &ZuJukebox::setCurrentMusic)
        .op("expirationName", &ZuJukebox::expirationName)
        .op("setExpirationName:", &ZuJukebox::setExpirationName)
        .op("expirationObject", &ZuJukebox::expirationObject)
        .op("setExpirationObject:", &ZuJukebox::setExpirationObject);
}
