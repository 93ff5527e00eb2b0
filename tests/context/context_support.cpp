#include "tests/context/context_support.h"

#include <memory>

#include "tests/support/world_building.h"
#include "tests/support/classes_up_to_context.h"

#include "platform/layers/animation.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/language/language.h"
#include "zuvalo/presentation/register_handlers.h"

PF_DEFINE_CLASS(FakeSound)

// The stand-ins carry the names of the classes they stand in for.
ZU_CLASS_NAMED(FakeModalHandler, "ZuModalInputHandler")
ZU_CLASS_NAMED(FakeInventoryHandler, "ZuInventoryInputHandler")
ZU_CLASS_NAMED(FakeRoomHandler, "ZuRoomInputHandler")
ZU_CLASS_NAMED(FakeDialogPanel, "ZuDialogController")
ZU_CLASS_NAMED(FakeSkipHandler, "ZuSkippableHandler")

namespace {

void registerProgramClasses(pf::ClassRegistry& r) {
    registerClassesUpToContext(r);
    r.add(FakeSound::staticClass());
}

std::vector<pf::Class*> standIns() {
    return {&FakeModalHandler::staticClass(), &FakeInventoryHandler::staticClass(), &FakeRoomHandler::staticClass(),
            &FakeDialogPanel::staticClass(), &FakeSkipHandler::staticClass()};
}

void installRegistry() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerProgramClasses(*r);
        for (pf::Class* cls : standIns()) r->add(*cls);
        return r;
    }();
    pf::ClassRegistry::install(registry);
    zuInstallDescriptionLanguage();
}

}  // namespace

void useStandInsInPlaceOf(const std::string& name, pf::Class* replacement) {
    // install() gets a bare pointer, so this list keeps the registries alive after the function
    // returns.
    static std::vector<std::unique_ptr<pf::ClassRegistry>> registries;
    auto& r = registries.emplace_back(std::make_unique<pf::ClassRegistry>());
    registerProgramClasses(*r);
    for (pf::Class* cls : standIns())
        if (cls->name() != name) r->add(*cls);
    if (replacement) r->add(*replacement);
    pf::ClassRegistry::install(r.get());
}

void useRealHandlers() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerProgramClasses(*r);
        zuRegisterHandlerClasses(*r);
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

namespace {

// Numbers are written as YES or NO because the ones noted here are flags. An aspect is written as
// the name of its item, so a container reads as "cellar".
std::string describeArgument(const pf::Object* argument) {
    if (!argument) return "none";
    if (auto* aspect = pf::as<ZuAspect>(argument)) return aspect->item() ? aspect->item()->nameText() : "?";
    if (auto* number = pf::as<pf::Number>(argument)) return number->boolValue() ? "YES" : "NO";
    if (auto* value = pf::as<pf::Value>(argument)) {
        pf::Rect r = value->rectValue();
        return pf::format("(%g, %g, %g, %g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    }
    return argument->description();
}

}  // namespace

std::vector<std::string>& sent() {
    static std::vector<std::string> lines;
    return lines;
}

std::string FakePart::role() const {
    std::string name = dynamic_cast<const pf::Object*>(this)->objClass().name();
    if (name.starts_with("Zu")) name.erase(0, 2);
    if (name.ends_with("InputHandler")) name.erase(name.size() - 12);
    return name;
}

void FakePart::note(const std::string& operation, const pf::Object* argument) const {
    // Without an argument the line ends after the operation, so a change to no container reads
    // "Room changeToContainer:".
    sent().push_back(role() + " " + operation + (argument ? " " + describeArgument(argument) : ""));
}

void FakePart::createLayers() {
    std::string r = role();
    wrap = pf::make<ZuWrapLayer>();
    wrap->setAnchorPoint({0, 0});
    wrap->setValueForKey(pf::str(r == "Room" ? "roomSuperlayer" : "inventorySuperlayer"), "ZuName");
}

bool FakeModalHandler::clickEvent(ZuClickEvent*) {
    note("clickEvent:");
    return accepts;
}

bool FakeModalHandler::dragEvent(ZuDragEvent*) {
    note("dragEvent:");
    return accepts;
}

void FakeModalHandler::setIsBlocking(bool blocking) { note("setIsBlocking:", pf::Number::withBool(blocking)); }

void FakeInventoryHandler::changeIsOpen(bool open) { note("changeIsOpen:", pf::Number::withBool(open)); }

void FakeDialogPanel::adaptToScreenBounds(pf::Rect frame) { note("adaptToScreenBounds:", pf::Value::withRect(frame)); }

void FakeSkipHandler::activateSkippable() {
    note("activateSkippable");
    // A count, not a flag: after two activations the handler stays active until the second
    // deactivation.
    ++FakePart::activeCounter;
}

void FakeSkipHandler::deactivateSkippable() {
    note("deactivateSkippable");
    --FakePart::activeCounter;
}

void FakeSkipHandler::adaptToScreenBounds(pf::Rect frame) { note("adaptToScreenBounds:", pf::Value::withRect(frame)); }

void FakeSkipHandler::describe(pf::ClassBuilder<FakeSkipHandler>& c) {
    c.field("fakeActiveCounter", &FakePart::activeCounter);
}

ContextTest::ContextTest() {
    // The registry must be in place before the view is made, because the view looks up its skip
    // handler by name while being made.
    installRegistry();
    pf::RunLoop::main().setClock(&clock);
    sent().clear();
    game = pf::make<ZuGame>();
    game->initWithUserData(nullptr);
    view = pf::makeView<ZuGameUIView>({});
    view->setFrame({{0, 0}, {480, 320}});
    game->setView(view);
    game->start();
    sent().clear();
}

ContextTest::~ContextTest() {
    if (ZuGame::game()) ZuGame::game()->stop();
    // Performs still waiting for the view are cancelled while the view is held; the main run loop
    // is shared with the tests that follow.
    pf::RunLoop::main().cancelPerforms(view);
    game = nullptr;
    view = nullptr;
    pf::layers::tick(1e9);
    // The run loop outlives the fixture and must not keep a pointer to its clock.
    pf::RunLoop::main().setClock(nullptr);
}

ZuItem* ContextTest::makeItem(const std::string& name) { return makeRegisteredItem(*game, name); }

void ContextTest::giveSprite(ZuItem* item, pf::Size size) { giveRectSprite(*item, size); }

ZuItem* ContextTest::makeRoom(const std::string& name, pf::Size size) { return makeRectRoom(*game, name, size); }

ZuItem* ContextTest::makeThing(const std::string& name, ZuItem* in, pf::Point at, pf::Size size) {
    ZuItem* thing = makeItem(name);
    giveSprite(thing, size);
    moveTo(thing, at);
    thing->setNestedIn(in);
    return thing;
}

void ContextTest::moveTo(ZuItem* item, pf::Point at) { zuPosition(*item)->setPoint(at); }

pf::Ref<ZuCamera> ContextTest::makeCamera(const std::string& name, ZuItem* follows) {
    auto camera = pf::make<ZuCamera>();
    camera->initWithName(name);
    camera->setItem(follows);
    game->camerasByName()->setObjectForKey(camera, name);
    return camera;
}

pf::Ref<ZuContext> ContextTest::showContext(ZuItem* player, ZuCamera* camera) {
    auto context = pf::make<ZuContext>();
    context->initWithPlayer(player);
    context->tiltTo(90);
    view->changeToContext(context);
    context->changeToCamera(camera);
    return context;
}

std::vector<std::string> sublayerNames(const pf::Layer* layer) {
    std::vector<std::string> names;
    // No layer gives the same empty list as a layer without sublayers.
    if (!layer) return names;
    for (const pf::Ref<pf::Layer>& sublayer : layer->sublayers()) {
        pf::Ref<pf::Object> name = sublayer->valueForKey("ZuName");
        names.push_back(name ? name->description() : "-");
    }
    return names;
}

std::vector<std::string> descriptions(pf::Ref<pf::MutableArray> list) {
    std::vector<std::string> texts;
    for (const pf::Ref<pf::Object>& object : list->items()) texts.push_back(object->description());
    return texts;
}
