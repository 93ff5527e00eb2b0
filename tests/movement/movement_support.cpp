/*
 * Builds the world the movement tests run in and records what comes out of it. SetUp registers the
 * classes, starts a game and gives a hero to a TestOwner; start() attaches a behaviour to that
 * owner and activates it, and its end comes back through behaviorDidFinishSuccessful into the
 * owner's list. ScriptedRandom and SpeechRecorder hook into the shared random source and
 * notification centre, and unhook when destroyed, so they must not outlive the test that uses
 * them. The remaining helpers build rooms, sprites and states, and place() relies on addSprite()
 * for the item's shape.
 */
#include "tests/movement/movement_support.h"

#include "gellwin/random.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/register_basic_aspects.h"
#include "zuvalo/aspects/register_sprite_aspects.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/movement/register_movement.h"
#include "zuvalo/sprites/register_sprites.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(TestOwner)

namespace {

// A sender that is not an item is printed with %@ instead, so the recorder still has a line to
// compare.
std::string nameOf(pf::Object* object) {
    auto* item = pf::as<ZuItem>(object);
    return item ? item->nameText() : pf::format("%@", object);
}

}  // namespace

void TestOwner::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) {
    // A behaviour that start() has already replaced counts as a stranger too if it reports an end
    // later.
    if (behavior != running.get()) {
        ends.push_back("stranger");
        return;
    }
    ends.push_back(successful ? "ok" : "failed");
    // Empties the slot but keeps the reference in done, because the behaviour may still be inside
    // the method that made this call.
    done.push_back(std::exchange(running, nullptr));
}

// The source holds a pointer to this object, which is why the class cannot be copied.
ScriptedRandom::ScriptedRandom(std::initializer_list<long> draws) : draws_(draws) {
    gwSetRandomSource([this]() -> long {
        // Counted before the empty check, so drawn() includes a draw beyond the script.
        ++drawn_;
        if (draws_.empty()) {
            ADD_FAILURE() << "more random draws than the test scripted";
            // The failure does not stop the test, so the code under test still needs a number to
            // go on with.
            return 0;
        }
        long next = draws_.front();
        draws_.pop_front();
        return next;
    });
}

ScriptedRandom::~ScriptedRandom() { gwSetRandomSource(nullptr); }

SpeechRecorder::SpeechRecorder() {
    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    // One observer object serves both names, so a single removal in the destructor ends both. The
    // null sender lets speech from any item through.
    center.addObserver(observer_, kZuItemStartedSpeakingNotification, nullptr, [this](pf::Notification* n) {
        pf::Dictionary* info = n->userInfo();
        auto* text = info ? pf::as<pf::String>(info->objectForKey(kZuLocalizedSpeechTextKey)) : nullptr;
        auto* color = info ? pf::as<pf::Color>(info->objectForKey(kZuSpeechColorKey)) : nullptr;
        lines.push_back(pf::format("start %s: %@ %@", nameOf(n->object()), text, color));
    });
    center.addObserver(observer_, kZuItemStoppedSpeakingNotification, nullptr, [this](pf::Notification* n) {
        // An ordinary stop is expected to carry no user info; the suffix makes an exact comparison
        // fail if one does.
        lines.push_back(pf::format("stop %s%s", nameOf(n->object()), n->userInfo() ? " with user info" : ""));
    });
}

SpeechRecorder::~SpeechRecorder() { pf::NotificationCenter::defaultCenter().removeObserver(observer_); }

void MovementTest::SetUp() {
    WorldTest::SetUp();
    pf::ClassRegistry& registry = pf::ClassRegistry::current();
    zuRegisterSpriteClasses(registry);
    zuRegisterBasicAspectClasses(registry);
    zuRegisterSpriteAspectClasses(registry);
    zuRegisterMovementClasses(registry);
    registry.add(TestOwner::staticClass(), false);
    startGame();
    runRound();  // the first round takes the longest step; from now on each round is 1/30 s
    hero = makeItem("hero");
    owner = pf::make<TestOwner>();
    // Behaviours reach their item through itemForBehavior, so the owner needs the hero before
    // start() is used.
    owner->item = hero;
}

ZuActiveBehavior* MovementTest::start(ZuBehavior* behavior, bool repeat) {
    // The replaced behaviour is only put aside, neither stopped nor told, so no end is recorded
    // for it.
    if (owner->running) owner->done.push_back(owner->running);
    owner->running = behavior->attachToRepeat(owner, repeat);
    EXPECT_TRUE(owner->running) << behavior->objClass().name() << " has no running class";
    // Activation may end the behaviour at once, which empties owner->running. This reference keeps
    // it valid until the return, and done keeps it afterwards.
    pf::Ref<ZuActiveBehavior> running = owner->running;
    if (running) running->activate();
    return running;
}

void MovementTest::showHero() { context->visible->addObject(hero); }

// The caller gets a plain pointer; once this returns, only the item's sprite aspect can keep the
// sprite alive.
ZuSprite* MovementTest::addSprite(ZuItem& item, const std::string& name, float pixelsPerSecond) {
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(pf::str(name));
    sprite->setPixelsMovedPerSecond(pixelsPerSecond);
    auto outline = pf::make<ZuShape>();
    outline->init();
    outline->setPolygon(ZuPolygon::polygonWithRect({{-5, -5}, {10, 10}}));
    sprite->setShape(outline);
    ZuSpriteAspect::of(item)->addSprite(sprite);
    return sprite;
}

ZuItemState* MovementTest::enterState(ZuItem& item, const std::string& name,
                                      std::vector<std::pair<std::string, pf::Ref<pf::Array>>> groups) {
    auto state = pf::make<ZuItemState>();
    state->init();
    state->setName(pf::str(name));
    auto byName = pf::MutableDictionary::make();
    for (auto& [groupName, sprites] : groups) {
        auto group = pf::make<ZuSpriteGroupByDegree>();
        group->initWithSprites(sprites);
        byName->setObjectForKey(group, groupName);
    }
    state->setSpriteGroups(byName);
    // Added before the change, since the change finds the state by its name.
    item.State()->addItemState(state);
    item.State()->changeToItemStateWithName(pf::str(name));
    return state;
}

std::string MovementTest::spriteShown(ZuItem& item) {
    ZuSprite* sprite = ZuSpriteAspect::of(item)->currentSprite();
    return sprite ? sprite->name()->str() : "none";
}

pf::Ref<pf::Array> degreesAndNames(std::initializer_list<std::pair<double, const char*>> pairs) {
    auto list = pf::MutableArray::make();
    for (auto [degree, name] : pairs) list->addObject(pf::Array::of({pf::Number::withDouble(degree), pf::str(name)}));
    return list;
}

ZuItem* MovementTest::makeRoom(const std::string& name, pf::Rect walkable, bool topDown, std::vector<pf::Rect> obstacles) {
    ZuItem* room = makeItem(name);
    auto* aspect = static_cast<ZuRoomAspect*>(room->addOrCreateAspectOfClass(ZuRoomAspect::staticClass()));
    aspect->setTopDown(topDown);
    auto negatives = pf::MutableArray::make();
    for (pf::Rect r : obstacles) negatives->addObject(ZuPolygon::polygonWithRect(r));
    auto positives = pf::MutableArray::make();
    // A walkable rectangle without area adds no polygon, which leaves the finder with no ground at
    // all.
    if (walkable.size.width > 0 && walkable.size.height > 0) positives->addObject(ZuPolygon::polygonWithRect(walkable));
    auto finder = pf::make<ZuPathFinder>();
    // The size reaches one grid step past the far corner: a walkable area of 300 by 200 at the
    // origin gives 305 by 205.
    finder->initWithRoomSizeGridResolutionNegativeGeometricsPositivePolygons(
        {walkable.origin.x + walkable.size.width + 5, walkable.origin.y + walkable.size.height + 5}, 5, negatives,
        positives);
    aspect->setCachedPathFinder(finder);
    ZuSpriteAspect::of(*room);  // its layer holds the items' layers while it is active
    return room;
}

void MovementTest::place(ZuItem& item, ZuItem& room, pf::Point at) {
    item.setNestedIn(&room);
    zuPosition(item)->setPoint(at);
    std::string name = item.nameText() + "-body";
    // The sprite is added before it is shown, as it is chosen by name. It also brings the 10-point
    // square that blocks others.
    addSprite(item, name);
    ZuSpriteAspect::of(item)->changeToSpriteWithNameScaleFactor(pf::str(name), 1.0f);
}
