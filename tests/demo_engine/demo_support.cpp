#include "tests/demo_engine/demo_support.h"

#include "apps/demo/engine/timed_behaviors.h"
#include "platform/runtime/builder.h"
#include "tests/support/demo_classes.h"

namespace demo_test {

PF_DEFINE_CLASS(RectSprite)
PF_DEFINE_CLASS(RecordingRule)
PF_DEFINE_CLASS(ZuRoomInputHandler)

std::string failureOf(const std::function<void()>& call) {
    // Only pf::Failure is turned into text. Any other exception passes through and fails the test
    // that made the call.
    try {
        call();
    } catch (const pf::Failure& e) {
        return e.what();
    }
    return "no failure";
}

void installDemoRegistry() {
    // Built on the first call and kept for the life of the program, while the install below is
    // repeated on each call to make this registry the current one again.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerDemoEngineClasses(*r);
        for (pf::Class* cls : {&RectSprite::staticClass(), &RecordingRule::staticClass(),
                               &ZuRoomInputHandler::staticClass()})
            r->add(*cls);
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

pf::Ref<RectSprite> RectSprite::make(const std::string& name, pf::Rect rect) {
    auto sprite = pf::make<RectSprite>();
    sprite->initWithName(pf::str(name));
    sprite->rect_ = rect;
    return sprite;
}

pf::Layer* RectSprite::layer() {
    if (!existingLayer()) {
        auto layer = pf::make<pf::Layer>();
        layer->setAnchorPoint({0, 0});
        // The bounds start at zero and reach the rectangle's far corner, so layer and rectangle
        // share coordinates. A rectangle at (4, 6) of size 10 by 10 gives bounds of 14 by 16.
        layer->setBounds({{0, 0}, {rect_.origin.x + rect_.size.width, rect_.origin.y + rect_.size.height}});
        setLayer(layer);
    }
    return existingLayer();
}

bool RectSprite::containsOpaquePoint(pf::Point p) {
    pf::Layer* own = layer();
    // The point is given in the superlayer's coordinates. With no superlayer there is nothing to
    // convert from and it is used as it is.
    pf::Point inLayer = own->superlayer() ? own->convertPointFromLayer(p, own->superlayer()) : p;
    return rect_.contains(inLayer);
}

void RectSprite::describe(pf::ClassBuilder<RectSprite>& c) {
    c.field("rect", &RectSprite::rect_).field("frames", &RectSprite::frames_);
}

pf::Ref<RecordingRule> RecordingRule::answering(std::vector<std::string> names, bool handles) {
    auto rule = pf::make<RecordingRule>();
    rule->names = std::move(names);
    rule->handles = handles;
    return rule;
}

pf::Ref<pf::Array> RecordingRule::notificationNames() {
    std::vector<pf::Ref<pf::Object>> list;
    for (const std::string& n : names) list.emplace_back(pf::str(n));
    return pf::Array::withVector(list);
}

bool RecordingRule::executeWithNotification(demo::ZuNotification* n) {
    // Recorded before answering, whether or not the rule handles the event. The item pointers are
    // not owning, so they are good only while the test keeps the items.
    seen.push_back({n->nameText(), n->target(), n->source(), n->oldPosition()});
    return handles;
}

void RecordingRule::describe(pf::ClassBuilder<RecordingRule>&) {}

void ZuRoomInputHandler::describe(pf::ClassBuilder<ZuRoomInputHandler>& c) {
    c.fn("initWithContext:", [](ZuRoomInputHandler&, pf::Object*) {})
        .fn("clickEvent:",
            [](ZuRoomInputHandler& h, ZuClickEvent* e) {
                // The detail field holds the click count for a click and the drag state for a
                // drag.
                h.seen.push_back({"click", e->point(), e->clickCount()});
                return true;
            })
        .fn("dragEvent:", [](ZuRoomInputHandler& h, ZuDragEvent* e) {
            h.seen.push_back({"drag", e->point(), e->state()});
            return true;
        });
}

// The item is complete enough to be shown: one state and one sprite, both called default, with an
// idle behaviour that shows a sprite.
pf::Ref<demo::ZuItem> makeItem(const std::string& name, pf::Rect spriteRect, pf::Point position) {
    auto item = pf::make<demo::ZuItem>();
    item->initWithName(pf::str(name));
    auto state = pf::make<demo::ZuItemState>();
    state->initWithName(pf::str("default"));
    auto idle = pf::make<demo::ZuShowSpriteBehavior>();
    idle->init();
    state->setIdleBehavior(idle);
    item->addItemState(state);
    item->addSprite(RectSprite::make("default", spriteRect));
    item->setPosition(position);
    return item;
}

void DemoWorld::SetUp() {
    installDemoRegistry();
    game = pf::make<demo::ZuGame>();
    game->init();
    game->start();
}

void DemoWorld::TearDown() {
    // A test may already have stopped the game or started another, so only the current game is
    // stopped.
    if (demo::ZuGame::game() == game.get()) game->stop();
    view()->changeToContext(nullptr);
}

void DemoWorld::round(double dt) {
    now += dt;
    // Both refreshes carry the same time, so the second adds no elapsed time to the round.
    game->link()->refresh(now);
    game->link()->refresh(now);
}

pf::Ref<demo::ZuItem> DemoWorld::showRoom(pf::Size size, const std::vector<pf::Ref<demo::ZuItem>>& children,
                                          demo::ZuItem* player) {
    pf::Ref<demo::ZuItem> room = makeItem("room", {{0, 0}, size});
    // Children are added and registered before the room, and all are woken together. The context
    // is put on the view before it changes to the room.
    for (const auto& child : children) {
        room->addContainedItemDuringParse(child);
        game->registerItem(child);
    }
    game->registerItem(room);
    game->awakeNewItemsFromZu();
    auto context = pf::make<demo::ZuContext>();
    context->initWithPlayer(player);
    view()->changeToContext(context);
    context->changeToRoom(room, nullptr);
    return room;
}

}  // namespace demo_test
