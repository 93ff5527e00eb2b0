#pragma once
// A started headless game with the aspects registered, a recording sound table and event log, and
// helpers that build small rooms in code or from a few lines of description text.

#include <string>
#include <vector>

#include "tests/support/description_folder.h"
#include "tests/support/logs.h"
#include "tests/support/world_building.h"
#include "tests/support/world_test.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/notification.h"
#include "zuvalo/world/sound_table.h"

// Answers the sound table's query with the list filed under the sprite name, and notes each query
// as "room/wa/item/state/sprite" ("-" for a missing key).
class TestSoundStore final : public pf::Object, public ZuSoundTable {
    PF_OBJECT(TestSoundStore, pf::Object)
public:
    TestSoundStore() = default;
    pf::Array* getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(pf::String* roomKey, pf::String* waKey,
                                                               pf::String* itemName, pf::String* stateKey,
                                                               pf::String* spriteName) override;
    pf::Ref<pf::MutableDictionary> soundsBySprite = pf::MutableDictionary::make();
    std::vector<std::string> queries;

private:
    static void describe(pf::ClassBuilder<TestSoundStore>& c);
};

// Handles every collision event and notes it as "name target<-source from (x, y)".
class TestCollisionLog final : public ZuRule {
    PF_OBJECT(TestCollisionLog, ZuRule)
public:
    TestCollisionLog() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;
    std::vector<std::string> events;

private:
    pf::Ref<pf::Array> names_;
};

class SpriteAspectTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ZuSpriteAspect* spriteOf(ZuItem* item) { return ZuSpriteAspect::of(*item); }

    // A registered item the context shows, so it is active from the next round on.
    ZuItem* makeShownItem(const std::string& name);
    // A shown room whose own sprite is a rectangle of the size.
    ZuItem* makeRoom(const std::string& name, pf::Size size);
    // A shown item at the point in the room, showing a rectangle of its own layer.
    ZuItem* makeThing(const std::string& name, ZuItem* room, pf::Point at, pf::Rect shape);
    // Gives the item a sprite of that name whose shape is the rectangle, and shows it.
    void showRect(ZuItem* item, pf::Rect rect, const std::string& spriteName = "look");
    // Runs rounds; the first ones make the shown items active and fill the room's layer.
    void runRounds(int n);

    // Writes the text as the file in a fresh folder, makes that folder the load folder and reads
    // the file into the game.
    void loadText(const std::string& fileName, const std::string& text);

private:
    LogCapture log_;

protected:
    std::vector<std::string>& logged = log_.lines();
    DescriptionFolder descriptions{"zu_sprite_aspect"};
};
