#pragma once
// ZuJukebox: the one piece of background music a context plays. A piece may expire on a
// notification (a name, and the sender it must come from); the jukebox then goes back to the
// default music: the current song of the context's room, expiring when the context changes room.
//
// The context is reached by operation name, as is the room's music:
//   context "roomItem" -> room item "music" -> music aspect "currentMusic" -> a ZuMusic
// Any link that is missing, or answers none, means silence.
//
// While `expirationName` is set, the jukebox observes that name from `expirationObject` (from any
// sender when there is none) with "stopMusicNotification:"; otherwise it observes nothing.

#include "platform/foundation/notification_center.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/sound/music.h"
#include "zuvalo/world/music_player.h"

class ZuJukebox final : public ZuCodingReflective, public ZuMusicPlayer {
    PF_OBJECT(ZuJukebox, ZuCodingReflective)
public:
    ZuJukebox() = default;
    // Stops the music.
    ~ZuJukebox() override;

    void initWithContext(pf::Object* context);
    // Registers again for the decoded expiry; nothing starts playing.
    void initWithCoder(pf::Coder& coder) override;

    // Pause and resume keep the piece and its expiry.
    void pauseMusic() override;
    void resumeMusic() override;
    // Stops the piece and forgets it with its expiry.
    void stopMusic() override;
    void stopMusicNotification(pf::Notification* notification);
    // Stops what plays and starts the piece, which expires on the name from the sender (none: never).
    void playMusicExpiresOnNotificationNameObject(ZuMusic* music, pf::String* name, pf::Object* sender);
    // Plays the room's current song until the context changes room, or nothing when it has none.
    void revertToDefaultMusic();
    // revertToDefaultMusic when nothing plays.
    void startDefaultMusicForRoomIfNeeded();

    // The owning context; not retained.
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }
    ZuMusic* currentMusic() const { return currentMusic_.get(); }
    void setCurrentMusic(ZuMusic* music) { currentMusic_ = music; }
    pf::String* expirationName() const { return expirationName_.get(); }
    void setExpirationName(pf::String* name) { expirationName_ = name; }
    // Not retained: it is usually the owning context, which owns the jukebox.
    pf::Object* expirationObject() const { return expirationObject_.get(); }
    void setExpirationObject(pf::Object* sender) { expirationObject_ = sender; }

private:
    void observeExpiry();
    // The current song of the context's room, or none.
    pf::Ref<ZuMusic> defaultMusic() const;

    pf::Weak<pf::Object> context_;
    pf::Ref<ZuMusic> currentMusic_;
    pf::Ref<pf::String> expirationName_;
    pf::Weak<pf::Object> expirationObject_;
    static void describe(pf::ClassBuilder<ZuJukebox>& c);
};
