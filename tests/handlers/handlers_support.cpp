/*
 * Builds a headless game for each test, feeds input events into it and records as text what the
 * handlers make of them. The constructor sets up the shared parts, the make functions add items,
 * and showContext then ties a room to a player, a camera and a context. A click or drag step is
 * queued with the game as a notification and one round delivers it; the engine events that result
 * reach EventLog, whose list takeEvents empties. The main run loop is shared between tests, so the
 * destructor detaches this game's view and clock from it.
 */
#include "tests/handlers/handlers_support.h"

#include "tests/support/classes_up_to_context.h"
#include "tests/support/world_building.h"

#include "platform/layers/animation.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/draggable_aspect.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/language/language.h"
#include "zuvalo/presentation/register_handlers.h"
#include "zuvalo/scripts/register_scripts.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(EventLog)

namespace {

void installRegistry() {
    // Made once, on the first call, and kept for good. Installing it is repeated for every
    // fixture, so a registry installed elsewhere in between is replaced.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerClassesUpToContext(*r);
        zuRegisterScriptClasses(*r);
        zuRegisterHandlerClasses(*r);
        r->add(EventLog::staticClass());
        return r;
    }();
    pf::ClassRegistry::install(registry);
    zuInstallDescriptionLanguage();
}

std::string nameOf(const ZuItem* item) { return item ? item->nameText() : "-"; }

std::string shortName(std::string name) {
    // A text such as kZuWalkToEvent becomes WalkToEvent and then WalkTo; each end is cut only
    // where it is found, so other names pass unchanged.
    if (name.starts_with("kZu")) name.erase(0, 3);
    if (name.ends_with("Event")) name.erase(name.size() - 5);
    return name;
}

}  // namespace

pf::Array* EventLog::notificationNames() {
    // Built on the first call and kept in names_, which owns the array behind the returned raw
    // pointer. A further kind of event has to be listed here before the log can note it.
    if (!names_) {
        auto names = pf::MutableArray::make();
        for (const char* name :
             {kZuLookAtItemEvent, kZuDescribeItemEvent, kZuOffDescribeItemEvent, kZuUseItemBeforeApproachEvent,
              kZuUseItemWithBeforeApproachEvent, kZuTakeItemBeforeApproachEvent, kZuAboutToTakeItemEvent,
              kZuOffTakeItemEvent, kZuAboutToUseItemWithEvent, kZuOffUseItemWithEvent, kZuStartDragEvent,
              kZuDraggingEvent, kZuEndDragEvent, kZuWalkToEvent, kZuPlaceItemEvent})
            names->addObject(pf::str(name));
        names_ = names;
    }
    return names_;
}

bool EventLog::executeWithNotification(ZuNotification* n) {
    auto* input = pf::as<ZuInputEvent>(n->inputEvent());
    events.push_back(shortName(n->nameText()) + " " + nameOf(n->target()) + " " + nameOf(n->source()) +
                     (input && input->performQuickly() ? " quick" : ""));
    notifications.emplace_back(n);
    return true;
}

// The log exists before this body runs, through its member initialiser, so making an EventLog must
// not depend on the registry installed here.
HandlersTest::HandlersTest() {
    installRegistry();
    pf::RunLoop::main().setClock(&clock);
    pf::WindowOptions options;
    options.headless = true;
    app = pf::Application::create(options);
    app->window()->makeKeyAndVisible();
    game = pf::make<ZuGame>();
    game->initWithUserData(nullptr);
    view = pf::makeView<ZuGameUIView>({});
    view->setFrame({{0, 0}, {480, 320}});
    app->window()->addSubview(view);
    game->setView(view);
    game->start();
    log->installOn(game);
}

HandlersTest::~HandlersTest() {
    // Asks for the current game, which need not be the member: the coding tests stop that one
    // themselves and wake a loaded game.
    if (ZuGame::game()) ZuGame::game()->stop();
    // The main run loop outlives the fixture, so calls still waiting for this view must go before
    // the view does.
    pf::RunLoop::main().cancelPerforms(view);
    context = nullptr;
    camera = nullptr;
    player = nullptr;
    game = nullptr;
    view->removeFromSuperview();
    view = nullptr;
    app = nullptr;
    // A time far beyond the 0.2 second slides finishes them now and not during the next test.
    pf::layers::tick(1e9);
    // The clock goes away with the fixture, so the run loop must not keep its address.
    pf::RunLoop::main().setClock(nullptr);
}

ZuItem* HandlersTest::makeItem(const std::string& name) { return makeRegisteredItem(*game, name); }

void HandlersTest::giveSprite(ZuItem* item, pf::Size size) { giveRectSprite(*item, size); }

ZuItem* HandlersTest::makeRoom(const std::string& name, pf::Size size) { return makeRectRoom(*game, name, size); }

ZuItem* HandlersTest::makeThing(const std::string& name, ZuItem* in, pf::Point at, pf::Size size, Use use) {
    ZuItem* thing = makeItem(name);
    giveSprite(thing, size);
    zuPosition(*thing)->setPoint(at);
    if (use != Use::None) {
        auto* usable = static_cast<ZuUsableAspect*>(thing->addOrCreateAspectOfClass(ZuUsableAspect::staticClass()));
        if (use == Use::Draggable) {
            auto picture = pf::make<ZuDraggable>();
            picture->init();
            usable->setDraggable(picture);
        }
    }
    thing->setNestedIn(in);
    return thing;
}

ZuItem* HandlersTest::makeInventory(const std::string& name, pf::Size size, pf::Point open, pf::Point closed) {
    ZuItem* panel = makeItem(name);
    auto* inventory =
        static_cast<ZuInventoryAspect*>(panel->addOrCreateAspectOfClass(ZuInventoryAspect::staticClass()));
    inventory->setOpenPosition(open);
    inventory->setClosedPosition(closed);
    inventory->setValueForKey(pf::Value::withPoint({50, 50}), "gridOffset");
    inventory->setValueForKey(pf::Value::withSize({40, 40}), "gridSize");
    inventory->setValueForKey(pf::Number::withInt(2), "gridHeight");
    giveSprite(panel, size);
    return panel;
}

void HandlersTest::showContext(ZuItem* room, ZuItem* inventory) {
    player = makeThing("player", room, {0, 300}, {10, 10}, Use::None);
    camera = pf::make<ZuCamera>();
    camera->initWithName("camera");
    camera->setItem(player);
    game->camerasByName()->setObjectForKey(camera, pf::str("camera"));
    context = pf::make<ZuContext>();
    context->initWithPlayer(player);
    view->changeToContext(context);
    context->changeToCamera(camera);
    if (inventory) context->changeToInventory(zuContainer(*inventory)->asInventory());
    runRounds(2);
    // Attaching the inventory sets the panel sliding; waiting it out keeps its closing notice from
    // reaching a test that counts notices.
    advance(ZuInventoryInputHandler::kSlideDuration);
}

ZuRoomInputHandler* HandlersTest::roomHandler() const { return pf::as<ZuRoomInputHandler>(context->roomInputHandler()); }

ZuInventoryInputHandler* HandlersTest::inventoryHandler() const {
    return pf::as<ZuInventoryInputHandler>(context->inventoryInputHandler());
}

void HandlersTest::queue(ZuInputEvent* event) {
    game->addPendingNotification(pf::Notification::create(event->notificationName(), event));
    runRound();
}

void HandlersTest::click(pf::Point at, int taps) { queue(ZuClickEvent::eventWithContextPointClickCount(context, at, taps)); }

void HandlersTest::dragStep(pf::Point at, int state) {
    auto event = pf::make<ZuDragEvent>();
    event->initWithContextPreviousDragEventPointState(context, lastDrag_, at, state);
    // A moving step becomes the previous event of the next one; an end or a cancel breaks the
    // chain, so the following step starts a new drag.
    lastDrag_ = state == ZuDragEvent::kMoving ? event : nullptr;
    queue(event);
}

void HandlersTest::drag(pf::Point at) { dragStep(at, ZuDragEvent::kMoving); }
void HandlersTest::drop(pf::Point at) { dragStep(at, ZuDragEvent::kEnded); }
void HandlersTest::cancelDrag(pf::Point at) { dragStep(at, ZuDragEvent::kCancelled); }

std::vector<std::string> HandlersTest::takeEvents() { return std::exchange(log->events, {}); }

SceneTest::SceneTest() {
    hall = makeRoom("hall");
    box = makeThing("box", hall, {150, 150}, {40, 40}, Use::Usable);
    key = makeThing("key", hall, {250, 150}, {40, 40}, Use::Draggable);
    door = makeThing("door", hall, {350, 150}, {40, 40}, Use::Usable);
    statue = makeThing("statue", hall, {150, 240}, {40, 40}, Use::None);
    bag = makeInventory("bag", {100, 140}, kBagOpen, kBagClosed);
    // The bag's grid places its items, whatever point is given here. With the panel open at (20,
    // 20) the first square starts at 20 + 50 = 70, so the centre of the 30-point coin is at 70 +
    // 15 = 85; the shell, one 40-point square lower, is at 85 + 40 = 125.
    coin = makeThing("coin", bag, {0, 0}, {30, 30}, Use::Draggable);
    shell = makeThing("shell", bag, {0, 0}, {30, 30}, Use::Usable);
    showContext(hall, bag);
}
