#pragma once
// A headless world for the context tests: the program's classes registered, a started game with a
// game view, rooms and items with rectangular sprites, stand-ins for the input handlers, the dialog
// panel and the skip handler (registered under those classes' names, so the context and the view
// make them as they would the real ones), rounds driven by hand and a hand-moved clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "platform/runtime/builder.h"
#include "tests/support/hand_driven_rounds.h"
#include "tests/support/logs.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/presentation/inventory_input_handler.h"
#include "zuvalo/presentation/modal_input_handler.h"
#include "zuvalo/presentation/room_input_handler.h"
#include "zuvalo/presentation/skip_overlay.h"
#include "zuvalo/presentation/wrap_layer.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/world/game.h"

// Defines the class object of a test class registered under another name than its own.
#define ZU_CLASS_NAMED(Type, registeredName)                                   \
    pf::Class& Type::staticClass() {                                           \
        static pf::Class& cls = pf::Class::describeType<Type>(registeredName); \
        return cls;                                                            \
    }

// What the stand-ins were sent, in order: "<role> <operation>[ <argument>]".
std::vector<std::string>& sent();

// Stands in for an input handler, the dialog panel or the skip handler: each stand-in derives from
// the class it stands in for and is registered under that class's name, so the context and the view
// make it as they would the real one. Its role is that name without "Zu" and "InputHandler"
// ("Modal", "Inventory", "Room", "DialogController", "SkippableHandler"). It notes what it is sent,
// answers input events with `accepts`, and the item handlers hold a container and a wrap layer
// named as the real handlers name theirs.
class FakePart {
public:
    virtual ~FakePart() = default;
    std::string role() const;
    void note(const std::string& operation, const pf::Object* argument = nullptr) const;
    // The wrap layer of an item handler, named as the real one names its own.
    void createLayers();

    bool accepts = false;
    int activeCounter = 0;
    int ticks = 0;  // not noted in sent()
    pf::Ref<ZuContainerAspect> container;
    pf::Ref<ZuWrapLayer> wrap;
};

class FakeModalHandler final : public ZuModalInputHandler, public FakePart {
    PF_OBJECT(FakeModalHandler, ZuModalInputHandler)
public:
    FakeModalHandler() = default;
    void initWithContext(pf::Object*) override { note("initWithContext:"); }
    bool clickEvent(ZuClickEvent*) override;
    bool dragEvent(ZuDragEvent*) override;
    void setIsBlocking(bool blocking) override;
};

// The room and inventory stand-ins.
template <class Real>
class FakeItemHandler : public Real, public FakePart {
public:
    void initWithContext(pf::Object*) override {
        note("initWithContext:");
        FakePart::createLayers();
        Real::setWraplayer(wrap);
    }
    void awakeFromCoder() override {
        note("awakeFromCoder");
        FakePart::createLayers();
        Real::setWraplayer(wrap);
    }
    bool clickEvent(ZuClickEvent*) override {
        note("clickEvent:");
        return accepts;
    }
    bool dragEvent(ZuDragEvent*) override {
        note("dragEvent:");
        return accepts;
    }
    ZuContainerAspect* container() const override { return FakePart::container.get(); }
    void changeToContainer(ZuContainerAspect* shown) override {
        note("changeToContainer:", shown);
        FakePart::container = shown;
    }
    void tick(double) override { ++ticks; }
};

class FakeInventoryHandler final : public FakeItemHandler<ZuInventoryInputHandler> {
    PF_OBJECT(FakeInventoryHandler, ZuInventoryInputHandler)
public:
    FakeInventoryHandler() = default;
    void changeIsOpen(bool open) override;
    bool isOpen() const override { return false; }
};
class FakeRoomHandler final : public FakeItemHandler<ZuRoomInputHandler> {
    PF_OBJECT(FakeRoomHandler, ZuRoomInputHandler)
public:
    FakeRoomHandler() = default;
};

class FakeDialogPanel final : public ZuDialogController, public FakePart {
    PF_OBJECT(FakeDialogPanel, ZuDialogController)
public:
    FakeDialogPanel() = default;
    void initWithContext(pf::Object*) override { note("initWithContext:"); }
    void awakeFromCoder() override { note("awakeFromCoder"); }
    void resumeDialog(ZuDialog* dialog) override { note("resumeDialog:", dialog); }
    void adaptToScreenBounds(pf::Rect frame) override;
};

class FakeSkipHandler final : public ZuSkippableHandler, public FakePart {
    PF_OBJECT(FakeSkipHandler, ZuSkippableHandler)
public:
    FakeSkipHandler() = default;
    void initWithGameUIView(pf::View*) override { note("initWithGameUIView:"); }
    void awakeFromCoder() override { note("awakeFromCoder"); }
    void activateSkippable() override;
    void deactivateSkippable() override;
    bool isActive() const override { return FakePart::activeCounter != 0; }
    void adaptToScreenBounds(pf::Rect frame) override;

private:
    static void describe(pf::ClassBuilder<FakeSkipHandler>& c);
};

// A sound effect that notes "play <name>" in sent() in place of playing.
class FakeSound final : public ZuSound {
    PF_OBJECT(FakeSound, ZuSound)
public:
    FakeSound() = default;
    explicit FakeSound(std::string name) : name(std::move(name)) {}
    void play() override { sent().push_back("play " + name); }
    std::string name;
};

// Installs a class registry with the real handlers, dialog panel and skip handler in place of the
// stand-ins, for what is made from then on.
void useRealHandlers();
// Installs a class registry with the stand-ins less the one registered under the name and with the
// replacement (if any), for what is made from then on.
void useStandInsInPlaceOf(const std::string& name, pf::Class* replacement);

class ContextTest : public ::testing::Test, protected HandDrivenRounds {
protected:
    ContextTest();
    ~ContextTest() override;

    // A named, registered item.
    ZuItem* makeItem(const std::string& name);
    // A room whose sprite is a rectangle of the size at (0, 0).
    ZuItem* makeRoom(const std::string& name, pf::Size size);
    // An item in the container item, with a rectangular sprite of the size, its layer's top-left
    // corner at the point.
    ZuItem* makeThing(const std::string& name, ZuItem* in, pf::Point at, pf::Size size = {40, 80});
    // Gives the item a sprite: a rectangle of the size at (0, 0), shown at once.
    void giveSprite(ZuItem* item, pf::Size size);
    void moveTo(ZuItem* item, pf::Point at);
    pf::Ref<ZuCamera> makeCamera(const std::string& name, ZuItem* follows);
    // A context for the player made as the application makes one: tilted to 90 degrees, shown by
    // the game view, given the camera.
    pf::Ref<ZuContext> showContext(ZuItem* player, ZuCamera* camera);

    // The stand-in the context made for the role, or none.
    static FakePart* part(pf::Object* object) { return dynamic_cast<FakePart*>(object); }

    pf::Ref<ZuGame> game;
    pf::Ref<ZuGameUIView> view;
};

// The descriptions of the list's objects, in order.
std::vector<std::string> descriptions(pf::Ref<pf::MutableArray> list);
// The names under "ZuName" of the layer's sublayers, in order; "-" for an unnamed one.
std::vector<std::string> sublayerNames(const pf::Layer* layer);
