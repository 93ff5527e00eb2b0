#pragma once
// A headless world for the context tests: the program's classes registered, a started game with a
// game view, rooms and items with rectangular sprites, stand-ins for the input handlers, the dialog
// panel and the skip handler (registered under those classes' names, so the context and the view
// make them as they would the real ones), rounds driven by hand and a hand-moved clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "tests/support/hand_driven_rounds.h"
#include "tests/support/logs.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/presentation/wrap_layer.h"
#include "zuvalo/world/game.h"

// What the stand-ins were sent, in order: "<role> <operation>[ <argument>]".
std::vector<std::string>& sent();

// Stands in for an input handler, the dialog panel or the skip handler. Its role is its class's
// registered name without "Zu" and "InputHandler" ("Modal", "Inventory", "Room", "DialogController",
// "SkippableHandler"). It notes what it is sent, answers input events with `accepts`, and the item
// handlers hold a container and a wrap layer named as the real handlers name theirs.
class FakePart : public ZuCodingReflective {
    PF_OBJECT(FakePart, ZuCodingReflective)
public:
    FakePart() = default;

    void initWithContext(pf::Object* context);
    void initWithGameUIView(pf::Object* view);
    void awakeFromCoder() override;
    std::string role() const;

    bool accepts = false;
    int activeCounter = 0;
    int ticks = 0;  // not noted in sent()
    pf::Ref<pf::Object> container;
    pf::Ref<ZuWrapLayer> wrap;

private:
    void note(const std::string& operation, const pf::Object* argument = nullptr) const;
    void createLayers();
    static void describe(pf::ClassBuilder<FakePart>& c);
};

class FakeModalHandler final : public FakePart {
    PF_OBJECT(FakeModalHandler, FakePart)
public:
    FakeModalHandler() = default;
};
class FakeInventoryHandler final : public FakePart {
    PF_OBJECT(FakeInventoryHandler, FakePart)
public:
    FakeInventoryHandler() = default;
};
class FakeRoomHandler final : public FakePart {
    PF_OBJECT(FakeRoomHandler, FakePart)
public:
    FakeRoomHandler() = default;
};
class FakeDialogPanel final : public FakePart {
    PF_OBJECT(FakeDialogPanel, FakePart)
public:
    FakeDialogPanel() = default;
};
class FakeSkipHandler final : public FakePart {
    PF_OBJECT(FakeSkipHandler, FakePart)
public:
    FakeSkipHandler() = default;
};

// A sound effect that notes "play <name>" in sent().
class FakeSound final : public pf::Object {
    PF_OBJECT(FakeSound, pf::Object)
public:
    FakeSound() = default;
    explicit FakeSound(std::string name) : name(std::move(name)) {}
    std::string name;

private:
    static void describe(pf::ClassBuilder<FakeSound>& c);
};

// Installs a class registry with the real handlers, dialog panel and skip handler in place of the
// stand-ins, for what is made from then on.
void useRealHandlers();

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
    static FakePart* part(pf::Object* object) { return pf::as<FakePart>(object); }

    pf::Ref<ZuGame> game;
    pf::Ref<ZuGameUIView> view;
};

// The descriptions of the list's objects, in order.
std::vector<std::string> descriptions(pf::Ref<pf::MutableArray> list);
// The names under "ZuName" of the layer's sublayers, in order; "-" for an unnamed one.
std::vector<std::string> sublayerNames(const pf::Layer* layer);
