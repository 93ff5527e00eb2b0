/*
 * Sets up a started game for the sprite tests and builds their items. SetUp() registers classes
 * and factories before the game starts; after that the helpers create an item, show it in the
 * context and give it a sprite, and rounds bring it to life. The two recording classes stand in
 * for a sound table and a rule, and keep what they were asked or told as plain strings.
 */
#include "tests/sprite_aspect/sprite_aspect_support.h"

#include "platform/runtime/builder.h"
#include "tests/support/aspect_classes.h"
#include "zuvalo/aspects/sprite_factories.h"
#include "zuvalo/movement/register_movement.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(TestSoundStore)
PF_DEFINE_CLASS(TestCollisionLog)

namespace {

void registerOnce() {
    // The initializer of a function-local static runs once per process, so later tests find the
    // classes registered and do not add them again.
    static bool done = [] {
        addAspectClassesOnce();
        pf::ClassRegistry& registry = pf::ClassRegistry::current();
        zuRegisterMovementClasses(registry);
        registry.add(TestSoundStore::staticClass());
        registry.add(TestCollisionLog::staticClass());
        zuAddSpriteFactories();
        return true;
    }();
    (void)done;
}

std::string keyText(const pf::String* key) { return key ? key->str() : "-"; }

}  // namespace

pf::Array* TestSoundStore::getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(pf::String* room, pf::String* wa,
                                                                           pf::String* item, pf::String* state,
                                                                           pf::String* sprite) {
    // The query is noted before the look-up, so one that finds nothing is recorded too. Room hall,
    // item door and sprite look, with the other keys null, give "hall/-/door/-/look".
    queries.push_back(keyText(room) + "/" + keyText(wa) + "/" + keyText(item) + "/" + keyText(state) + "/" +
                      keyText(sprite));
    // A null sprite key answers null without asking the dictionary.
    return sprite ? pf::as<pf::Array>(soundsBySprite->objectForKey(sprite)) : nullptr;
}

void TestSoundStore::describe(pf::ClassBuilder<TestSoundStore>& c) {
    c.op("getSoundsRoomKey:waKey:itemName:stateKey:spriteName:",
         &TestSoundStore::getSoundsRoomKeyWaKeyItemNameStateKeySpriteName);
}

pf::Array* TestCollisionLog::notificationNames() {
    // Built at the first call and kept in names_, which owns the array behind the returned
    // pointer.
    if (!names_) {
        auto names = pf::MutableArray::make();
        for (const char* name :
             {kZuCollideWhenEnteredEvent, kZuCollideWhenEnteredHeadingNorthEvent, kZuCollideWhenEnteredHeadingEastEvent,
              kZuCollideWhenEnteredHeadingSouthEvent, kZuCollideWhenEnteredHeadingWestEvent, kZuCollideWhenExitedEvent,
              kZuCollideWhenExitedHeadingNorthEvent, kZuCollideWhenExitedHeadingEastEvent,
              kZuCollideWhenExitedHeadingSouthEvent, kZuCollideWhenExitedHeadingWestEvent})
            names->addObject(pf::str(name));
        names_ = names;
    }
    return names_;
}

bool TestCollisionLog::executeWithNotification(ZuNotification* n) {
    // A missing target or source is written as "-". The point is the old position, so a step from
    // (20, 100) to (120, 100) is noted with {20, 100}.
    events.push_back(pf::format("%@ %s<-%s from %@", n->name(), n->target() ? n->target()->nameText() : "-",
                                n->source() ? n->source()->nameText() : "-", pf::Value::withPoint(n->oldPosition())));
    return true;
}

void SpriteAspectTest::SetUp() {
    WorldTest::SetUp();
    registerOnce();
    startGame();
}

void SpriteAspectTest::TearDown() {
    WorldTest::TearDown();
}

ZuItem* SpriteAspectTest::makeShownItem(const std::string& name) {
    ZuItem* shown = makeItem(name);
    context->visible->addObject(shown);
    return shown;
}

ZuItem* SpriteAspectTest::makeRoom(const std::string& name, pf::Size size) {
    ZuItem* room = makeShownItem(name);
    aspectOf<ZuRoomAspect>(room);
    showRect(room, {{0, 0}, size}, "backdrop");
    return room;
}

ZuItem* SpriteAspectTest::makeThing(const std::string& name, ZuItem* room, pf::Point at, pf::Rect shape) {
    ZuItem* thing = makeShownItem(name);
    zuPosition(*thing)->setPoint(at);
    showRect(thing, shape);
    // Nested last, when position and sprite are already set.
    thing->setNestedIn(room);
    return thing;
}

void SpriteAspectTest::showRect(ZuItem* item, pf::Rect rect, const std::string& spriteName) {
    ZuSpriteAspect* sprites = spriteOf(item);
    // The sprite must be filed first, because the change below finds it by its name.
    sprites->addSprite(rectSprite(spriteName, rect));
    sprites->changeToSpriteWithNameScaleFactor(pf::str(spriteName), 1);
}

void SpriteAspectTest::runRounds(int n) {
    for (int i = 0; i < n; ++i) runRound();
}

void SpriteAspectTest::loadText(const std::string& fileName, const std::string& text) {
    descriptions.load(*game, fileName, text);
}
