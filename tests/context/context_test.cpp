// The context: its layer tree, the tilt, the active items, the room switch, input dispatch and the
// drag bookkeeping, speech bubbles, the ribbon, the sounds of the shown room, the skip overlay's
// count, screen adaptation and coding.

#include <algorithm>
#include <cmath>

#include "tests/context/context_support.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/presentation/input_handler.h"
#include "zuvalo/presentation/text_layer.h"
#include "zuvalo/world/event_names.h"

namespace {

// Two rooms, with the hero and the lamp in the hall and the key in the pack. The camera follows
// the hero, so nesting the hero in the cellar is how a test brings about a room switch.
class ContextWorldTest : public ContextTest {
protected:
    ContextWorldTest() {
        hall = makeRoom("hall", {1000, 600});
        cellar = makeRoom("cellar", {800, 500});
        hero = makeThing("hero", hall, {200, 100});
        lamp = makeThing("lamp", hall, {600, 300});
        // The pack lies in no room. The context knows it through changeToInventory alone, which is
        // why its sounds and its active items behave differently from those of things in the hall.
        pack = makeItem("pack");
        pack->addOrCreateAspectOfClass(ZuInventoryAspect::staticClass());
        giveSprite(pack, {300, 60});
        key = makeThing("key", pack, {0, 0}, {30, 30});
        camera = makeCamera("hallCam", hero);
        context = showContext(hero, camera);
        context->changeToInventory(pack->aspect<ZuInventoryAspect>());
        sent().clear();
    }

    // Posts what a speaking item would post, so the context is reached through its own observer.
    // The colour is included because the context fails on a text without one.
    void speak(ZuItem* item, const char* text) {
        auto info = pf::MutableDictionary::make();
        info->setObjectForKey(pf::str(text), kZuLocalizedSpeechTextKey);
        info->setObjectForKey(pf::Color::rgba(1, 0, 0), kZuSpeechColorKey);
        pf::NotificationCenter::defaultCenter().postNotification(kZuItemStartedSpeakingNotification, item, info);
    }
    void stopSpeaking(ZuItem* item) {
        pf::NotificationCenter::defaultCenter().postNotification(kZuItemStoppedSpeakingNotification, item);
    }
    // The speaking items of the bubbles shown, in order.
    std::vector<std::string> speakers() const {
        std::vector<std::string> names;
        // The bubbles are a list of pairs, item first and layer second, not a map. An item that
        // spoke twice therefore appears twice.
        for (const pf::Ref<pf::Object>& entry : context->textBubblesByItem()->items()) {
            auto* pair = pf::as<pf::Array>(entry.get());
            auto* item = pf::as<ZuItem>(pair->objectAtIndex(0));
            auto* bubble = pf::as<pf::Layer>(pair->objectAtIndex(1));
            EXPECT_EQ(bubble->superlayer(), context->rootLayer()) << "a listed bubble is not shown";
            names.push_back(item->nameText());
        }
        return names;
    }
    // Counts the sublayers that are neither the tilt layer nor the ribbon and carry no "ZuName",
    // which also rules out the inventory's wrap layer. It complements speakers(): a bubble dropped
    // from the list but left on the screen shows up here.
    std::size_t bubblesInRootLayer() const {
        const auto& layers = context->rootLayer()->sublayers();
        return static_cast<std::size_t>(std::count_if(layers.begin(), layers.end(), [&](const pf::Ref<pf::Layer>& l) {
            return l.get() != context->tiltLayer() && l.get() != context->ribbonLayer() &&
                   !l->valueForKey("ZuName");
        }));
    }
    void soundFrom(ZuItem* item, const char* name) {
        auto info = pf::MutableDictionary::make();
        // A null name posts the notification without a sound in it.
        if (name) info->setObjectForKey(pf::make<FakeSound>(name), kZuSoundKey);
        pf::NotificationCenter::defaultCenter().postNotification(kZuSoundOccurredNotification, item, info);
    }
    // The names of the active items, sorted.
    std::vector<std::string> activeItems() const {
        auto items = pf::Set::make();
        context->addActiveItems(items);
        std::vector<std::string> names;
        for (const pf::Ref<pf::Object>& item : *items) names.push_back(static_cast<ZuItem*>(item.get())->nameText());
        // The set promises no order, so the names are sorted to compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    ZuItem* hall = nullptr;
    ZuItem* cellar = nullptr;
    ZuItem* hero = nullptr;
    ZuItem* lamp = nullptr;
    ZuItem* pack = nullptr;
    ZuItem* key = nullptr;
    pf::Ref<ZuCamera> camera;
    pf::Ref<ZuContext> context;
};

using Names = std::vector<std::string>;

// The angle is in radians, while tiltTo and tiltDegrees use degrees.
double rotationX(const pf::Layer* layer) {
    pf::Ref<pf::Object> angle = layer->valueForKeyPath("transform.rotation.x");
    return pf::as<pf::Number>(angle.get())->doubleValue();
}

TEST_F(ContextWorldTest, BuildsItsNamedLayerTreeAroundTheCameraAndTheHandlersWrapLayers) {
    // The camera takes up its item's room as rounds run, and the hall's sprite is expected among
    // its layers below.
    runRounds(2);
    pf::Layer* root = context->rootLayer();
    EXPECT_EQ(root->valueForKey("ZuName")->description(), "rootLayer");
    EXPECT_EQ(root->superlayer(), view->layer());
    EXPECT_EQ(root->frame(), (pf::Rect{{0, 0}, {480, 320}}));
    EXPECT_EQ(sublayerNames(root), (Names{"tiltLayer", "inventorySuperlayer"}));
    EXPECT_EQ(root->sublayers()[1].get(), part(context->inventoryInputHandler())->wrap.get());

    pf::Layer* tilt = context->tiltLayer();
    EXPECT_EQ(tilt->zPosition(), -1000);
    EXPECT_EQ(tilt->anchorPoint(), (pf::Point{0.5f, 0.5f}));
    EXPECT_EQ(tilt->frame(), (pf::Rect{{0, 0}, {480, 320}}));
    ASSERT_EQ(sublayerNames(tilt), (Names{"roomLayer"}));
    ASSERT_EQ(tilt->sublayers()[0].get(), camera->layer());

    const auto& inCamera = camera->layer()->sublayers();
    ASSERT_EQ(inCamera.size(), 3u);
    EXPECT_EQ(inCamera[0].get(), part(context->roomInputHandler())->wrap.get());
    EXPECT_EQ(sublayerNames(camera->layer())[0], "roomSuperlayer");
    EXPECT_EQ(inCamera[1].get(), context->pathFinderLayer());
    EXPECT_EQ(inCamera[2].get(), zuSpriteLayer(*hall)) << "the camera shows the room it found";

    pf::Layer* ribbon = context->ribbonLayer();
    EXPECT_EQ(ribbon->valueForKey("ZuName")->description(), "ribbonLayer");
    EXPECT_EQ(ribbon->superlayer(), nullptr) << "the ribbon shows only with a text";
    // The ribbon is 40 narrower than the screen: 480 gives 440 here, and 400 gives 360 after the
    // frame changes in a later test.
    EXPECT_EQ(ribbon->bounds(), (pf::Rect{{0, 0}, {440, 30}}));
}

TEST_F(ContextWorldTest, TiltsAboutTheHorizontalAxisAndIgnoresTheCurrentAngle) {
    EXPECT_EQ(context->tiltDegrees(), 90.0f);
    EXPECT_NEAR(rotationX(context->tiltLayer()), M_PI / 2, 1e-5);
    // Turns the layer behind the context's back. The context still believes it is at 90, so
    // tiltTo(90) must leave 0.25 alone; had it set the angle again, the layer would read about
    // 1.57.
    context->tiltLayer()->setValueForKeyPath(pf::Number::withDouble(0.25), "transform.rotation.x");
    context->tiltTo(90);
    EXPECT_NEAR(rotationX(context->tiltLayer()), 0.25, 1e-5) << "the current angle changes nothing";
    context->tiltTo(30);
    EXPECT_EQ(context->tiltDegrees(), 30.0f);
    EXPECT_NEAR(rotationX(context->tiltLayer()), M_PI / 6, 1e-5);
}

TEST_F(ContextWorldTest, TheActiveItemsAreTheShownRoomAndTheInventoryOneLevelDeep) {
    // The lamp becomes an inventory with a wick inside, yet the wick must not be listed: the
    // contents of the room and of the shown inventory count, but not what lies within those.
    lamp->addOrCreateAspectOfClass(ZuInventoryAspect::staticClass());
    makeThing("wick", lamp, {0, 0});
    EXPECT_EQ(activeItems(), (Names{"hall", "hero", "key", "lamp", "pack"}));

    hero->setNestedIn(cellar);
    // No round has run since the hero moved, so the active items follow the hero's present room
    // and do not wait for the observed room to change.
    EXPECT_EQ(activeItems(), (Names{"cellar", "hero", "key", "pack"}));

    // Without a shown container the inventory contributes nothing, neither the pack nor the key in
    // it.
    part(context->inventoryInputHandler())->container = nullptr;
    EXPECT_EQ(activeItems(), (Names{"cellar", "hero"}));
}

TEST_F(ContextWorldTest, SwitchesRoomWhenTheCameraItemChangesRoomAndSaysSo) {
    // The log has to exist before the rounds run, or it would miss an early notification.
    NotificationLog changed(kZuRoomChangedNotification);
    runRounds(3);
    EXPECT_TRUE(changed.posted.empty()) << "no switch while the room stays";
    EXPECT_EQ(context->roomObserved(), zuRoom(*hall));

    hero->setNestedIn(cellar);
    moveTo(hero, {300, 200});
    runRound();
    ASSERT_EQ(changed.posted.size(), 1u);
    EXPECT_EQ(changed.posted[0]->object(), context.get());
    EXPECT_EQ(context->roomObserved(), zuRoom(*cellar));
    // Searches the list instead of comparing it whole, since this test is concerned with the one
    // line about the new container.
    EXPECT_NE(std::find(sent().begin(), sent().end(), "Room changeToContainer: cellar"), sent().end());

    // Further rounds give the camera time to exchange the rooms' sprites and also show that one
    // move is announced once.
    runRounds(3);
    EXPECT_EQ(changed.posted.size(), 1u);
    const auto& inCamera = camera->layer()->sublayers();
    auto shows = [&](ZuItem* room) {
        pf::Layer* layer = room->aspect<ZuSpriteAspect>()->layer();
        // A room whose sprite has no layer counts as not shown, so the check on the hall holds
        // whether its layer was taken out of the camera or given up.
        return layer && std::any_of(inCamera.begin(), inCamera.end(), [&](const auto& l) { return l.get() == layer; });
    };
    EXPECT_TRUE(shows(cellar));
    EXPECT_FALSE(shows(hall));
}

TEST_F(ContextWorldTest, OffersInputEventsToItsHandlersInOrderUntilOneAccepts) {
    struct Case {
        bool modal, inventory, room;
        Names offered;
    };
    // An accepting handler ends the chain: with the inventory accepting, the room is not asked.
    // The first and last rows expect the same names because the room comes last, so its answer
    // cannot shorten the list.
    const Case cases[] = {
        {false, false, false, {"Modal", "Inventory", "Room"}},
        {true, false, false, {"Modal"}},
        {false, true, false, {"Modal", "Inventory"}},
        {false, false, true, {"Modal", "Inventory", "Room"}},
    };
    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    for (const Case& c : cases) {
        part(context->modalInputHandler())->accepts = c.modal;
        part(context->inventoryInputHandler())->accepts = c.inventory;
        part(context->roomInputHandler())->accepts = c.room;
        for (const char* kind : {"click", "drag"}) {
            sent().clear();
            if (std::string(kind) == "click") {
                // Posting delivers the event before it returns, so sent() can be compared straight
                // afterwards without running a round.
                center.postNotification(kZuClickEvent,
                                        ZuClickEvent::eventWithContextPointClickCount(context, {10, 20}, 1));
            } else {
                auto drag = pf::make<ZuDragEvent>();
                drag->initWithContextPreviousDragEventPointState(context, nullptr, {10, 20}, 0);
                center.postNotification(kZuDragEvent, drag);
            }
            Names expected;
            for (const std::string& role : c.offered) expected.push_back(role + " " + kind + "Event:");
            EXPECT_EQ(sent(), expected) << c.modal << c.inventory << c.room;
        }
    }

    sent().clear();
    // Any object other than the context will do as the event's context; the handlers must then not
    // be asked at all.
    auto elsewhere = pf::make<pf::Object>();
    center.postNotification(kZuClickEvent, ZuClickEvent::eventWithContextPointClickCount(elsewhere, {10, 20}, 1));
    EXPECT_TRUE(sent().empty()) << "an event of another context";
}

TEST_F(ContextWorldTest, ClassifiesDragEventsAndRenewsTheUserDataAtTheStartOfADrag) {
    struct Case {
        const char* what;
        int state;
        bool previous;
        bool userdata;
        int type;
    };
    // State 0 is a drag under way, 1 a drop and 2 a cancel. With state 0, a missing previous event
    // makes it a start; the other kinds need user data from an earlier start and are ignored
    // without it.
    const Case cases[] = {
        {"start", 0, false, false, kZuDragStart},
        {"start over an earlier drag", 0, false, true, kZuDragStart},
        {"move", 0, true, true, kZuDragMove},
        {"drop", 1, true, true, kZuDrop},
        {"cancel", 2, true, true, kZuDragCancelled},
        {"move without a start", 0, true, false, kZuIgnoreEvent},
        {"drop without a start", 1, true, false, kZuIgnoreEvent},
        {"cancel without a start", 2, false, false, kZuIgnoreEvent},
    };
    auto earlier = pf::make<ZuDragEvent>();
    earlier->initWithContextPreviousDragEventPointState(context, nullptr, {0, 0}, 0);
    for (const Case& c : cases) {
        pf::Ref<pf::MutableDictionary> old;
        if (c.userdata) {
            old = pf::MutableDictionary::make();
            // An entry in the old dictionary makes a reused one visible: after a start the count
            // must be 0, not 1.
            old->setObjectForKey(lamp, kZuSrcKey);
        }
        context->setDragUserdata(old);
        auto event = pf::make<ZuDragEvent>();
        event->initWithContextPreviousDragEventPointState(context, c.previous ? earlier.get() : nullptr, {5, 5},
                                                          c.state);
        EXPECT_EQ(context->convertDragEventToMidEventAndUpdateDragUserdata(event), c.type) << c.what;
        if (c.type == kZuDragStart) {
            ASSERT_NE(context->dragUserdata(), nullptr) << c.what;
            // Compares identity as well as content, so emptying the old dictionary in place would
            // not pass for a new one.
            EXPECT_NE(context->dragUserdata(), old.get()) << c.what;
            EXPECT_EQ(context->dragUserdata()->count(), 0u) << c.what;
        } else {
            // Moves, drops and cancels keep the very same dictionary, and an ignored event must
            // not create one where there was none.
            EXPECT_EQ(context->dragUserdata(), old.get()) << c.what;
        }
    }

    // The last row left the context without user data, a condition under which a drop is ignored.
    // State 7 must fail all the same, so an unknown state is not passed over as a drag without a
    // start.
    auto strange = pf::make<ZuDragEvent>();
    strange->initWithContextPreviousDragEventPointState(context, earlier, {5, 5}, 7);
    try {
        context->convertDragEventToMidEventAndUpdateDragUserdata(strange);
        ADD_FAILURE() << "an unknown state was classified";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("Unknown input event state: 7"), std::string::npos);
    }
}

TEST_F(ContextWorldTest, TheTargetMovesToTheOldTargetAndADraggedSourceWantsUsableTargets) {
    // The hero is left without the usable aspect on purpose, to be the item a drag with a source
    // must refuse.
    for (ZuItem* item : {lamp, key}) item->addOrCreateAspectOfClass(ZuUsableAspect::staticClass());
    auto roles = [&] {
        pf::MutableDictionary* data = context->dragUserdata();
        auto name = [&](const char* k) {
            auto* item = pf::as<ZuItem>(data->objectForKey(k));
            return item ? item->nameText() : std::string("-");
        };
        return "old " + name(kZuOldKey) + ", target " + name(kZuTargetKey);
    };
    struct Step {
        ZuItem* under;
        const char* roles;
    };
    context->setDragUserdata(pf::MutableDictionary::make());
    // Each step moves the target into the old place before setting the new one. Lamp, then key
    // gives old lamp and target key; nothing twice in a row empties both. The hero is accepted
    // here because no source is set.
    for (const Step& step : {Step{lamp, "old -, target lamp"}, Step{key, "old lamp, target key"},
                             Step{nullptr, "old key, target -"}, Step{nullptr, "old -, target -"},
                             Step{hero, "old -, target hero"}}) {
        context->updateDragUserdataWithTarget(step.under);
        EXPECT_EQ(roles(), step.roles);
    }
    context->dragUserdata()->setObjectForKey(lamp, kZuSrcKey);
    // The target left by the first loop is the hero, so it becomes the old one. The hero under the
    // finger is then refused as not usable, which leaves no target and hence no old one in the
    // next step, where the key is accepted.
    for (const Step& step : {Step{hero, "old hero, target -"}, Step{key, "old -, target key"}}) {
        context->updateDragUserdataWithTarget(step.under);
        EXPECT_EQ(roles(), step.roles) << "with a source";
    }
}

TEST_F(ContextWorldTest, ShowsABubblePerSpeechAndRemovesAllOfAnItemsBubblesWhenItStops) {
    runRounds(2);
    // The context starts at 90 degrees, where the room is turned edge-on. It has to lie flat
    // before a point in it can be compared with plain coordinates.
    context->tiltTo(0);
    // The hero stands at x 200 and is 40 wide, so the middle is 200 + 20 = 220; the top edge is at
    // y 100.
    EXPECT_EQ(context->speechBubblePointInRootLayer(hero), (pf::Point{220, 100})) << "the top centre of the frame";

    speak(hero, "Hello");
    speak(hero, "Again");
    speak(lamp, "Hm");
    EXPECT_EQ(speakers(), (Names{"hero", "hero", "lamp"}));
    EXPECT_EQ(bubblesInRootLayer(), 3u);

    // One stop takes away both of the hero's bubbles, from the list and from the root layer, and
    // leaves the lamp's.
    stopSpeaking(hero);
    EXPECT_EQ(speakers(), (Names{"lamp"}));
    EXPECT_EQ(bubblesInRootLayer(), 1u);
    stopSpeaking(hero);
    EXPECT_EQ(speakers(), (Names{"lamp"})) << "a repeated stop does nothing";
    EXPECT_EQ(bubblesInRootLayer(), 1u);
    stopSpeaking(lamp);
    EXPECT_TRUE(speakers().empty());
    EXPECT_EQ(bubblesInRootLayer(), 0u);
}

TEST_F(ContextWorldTest, ASpeechWithoutTextShowsNothingAndOneWithoutColourIsABrokenContract) {
    auto noText = pf::MutableDictionary::make();
    noText->setObjectForKey(pf::Color::rgba(1, 0, 0), kZuSpeechColorKey);
    // Without a text the call returns quietly, even though a colour is given. The reverse, a text
    // without a colour, raises a failure below.
    context->itemStartedSpeaking(pf::Notification::create(kZuItemStartedSpeakingNotification, hero, noText));
    EXPECT_TRUE(speakers().empty());

    auto noColour = pf::MutableDictionary::make();
    noColour->setObjectForKey(pf::str("Hello"), kZuLocalizedSpeechTextKey);
    try {
        context->itemStartedSpeaking(pf::Notification::create(kZuItemStartedSpeakingNotification, hero, noColour));
        ADD_FAILURE() << "a speech without colour was shown";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("No text color."), std::string::npos);
    }
    // The failure must come before anything is listed, so that no half-made bubble stays behind.
    EXPECT_TRUE(speakers().empty());
}

TEST_F(ContextWorldTest, PlaysOnlyTheSoundsOfTheShownRoom) {
    runRound();
    // The sound has to come from the room itself: the lamp stands in the hall, yet its hum is not
    // played, and neither is the rustle of the pack. The last call carries no sound and must
    // simply be passed over.
    soundFrom(hall, "steps");
    soundFrom(pack, "rustle");
    soundFrom(lamp, "hum");
    soundFrom(hall, nullptr);
    EXPECT_EQ(sent(), (Names{"play steps"}));

    hero->setNestedIn(cellar);
    runRound();
    sent().clear();
    soundFrom(hall, "steps");
    soundFrom(cellar, "drip");
    EXPECT_EQ(sent(), (Names{"play drip"}));
}

TEST_F(ContextWorldTest, ShowsOneRibbonTextAtATimeOnTopOfTheRootLayer) {
    auto textIn = [](const pf::Layer* layer) {
        std::vector<std::string> texts;
        std::vector<const pf::Layer*> open{layer};
        // Walks the whole tree below the layer, as the text may lie deeper than the ribbon's
        // direct sublayers. The order of the result is that of the stack, which is of no account
        // while one text is shown.
        while (!open.empty()) {
            const pf::Layer* next = open.back();
            open.pop_back();
            if (auto* text = pf::as<ZuTextLayer>(next); text && text->text()) texts.push_back(text->text()->str());
            for (const auto& sub : next->sublayers()) open.push_back(sub.get());
        }
        return texts;
    };
    pf::Layer* ribbon = context->ribbonLayer();
    context->displayInRibbon(pf::str("one"));
    context->displayInRibbon(pf::str("two"));
    EXPECT_EQ(ribbon->superlayer(), context->rootLayer());
    ASSERT_EQ(ribbon->sublayers().size(), 1u);
    EXPECT_EQ(textIn(ribbon), (Names{"two"}));
    // Half of the ribbon's width of 440; with the anchor at (0.5, 0) the text hangs centred from
    // the top edge.
    EXPECT_EQ(ribbon->sublayers()[0]->position(), (pf::Point{220, 0}));
    EXPECT_EQ(ribbon->sublayers()[0]->anchorPoint(), (pf::Point{0.5f, 0}));

    // A new bubble goes above the ribbon. This sets up the next check, that showing a text lifts a
    // ribbon that is already on the screen.
    speak(hero, "Hello");
    EXPECT_NE(context->rootLayer()->sublayers().back().get(), ribbon);
    context->displayInRibbon(pf::str("three"));
    EXPECT_EQ(context->rootLayer()->sublayers().back().get(), ribbon) << "each text puts the ribbon on top";

    context->clearRibbon();
    EXPECT_EQ(ribbon->superlayer(), nullptr);
    EXPECT_TRUE(ribbon->sublayers().empty());
}

TEST_F(ContextWorldTest, AdaptsToTheGameViewsFrame) {
    // Setting the view's frame is enough; the context is not called here, so the view must pass
    // the new size on.
    view->setFrame({{0, 0}, {400, 300}});
    EXPECT_EQ(context->screenBounds(), (pf::Size{400, 300}));
    EXPECT_EQ(context->ribbonLayer()->bounds(), (pf::Rect{{0, 0}, {360, 30}}));
    EXPECT_EQ(context->tiltLayer()->frame(), (pf::Rect{{0, 0}, {400, 300}}));
    EXPECT_EQ(context->rootLayer()->frame(), (pf::Rect{{0, 0}, {400, 300}}));
    // The whole list is compared, so the order is fixed as well: the dialog panel first, then the
    // skip handler, once each.
    EXPECT_EQ(sent(), (Names{"DialogController adaptToScreenBounds: (0, 0, 400, 300)",
                             "SkippableHandler adaptToScreenBounds: (0, 0, 400, 300)"}));

    // This context was made but not initialised with a player, so it has no layers yet.
    auto bare = pf::make<ZuContext>();
    EXPECT_THROW(bare->adaptToScreenBounds({{0, 0}, {400, 300}}), pf::Failure) << "no layer to adapt";
}

TEST_F(ContextWorldTest, CodesItsStateAndWakesUntiltedWithItsBubblesAfterItsParts) {
    // The order of the keys is checked along with their names, so adding, renaming or moving a
    // coded field means changing this list.
    EXPECT_EQ(descriptions(ZuCodingReflective::encodeKeysFor(ZuContext::staticClass())), (Names{"tiltDegrees", "camera", "player", "dialogController", "modalInputHandler",
                           "inventoryInputHandler", "roomInputHandler", "jukebox", "inputEventHandlers",
                           "textBubblesByItem", "viewOrigin", "centeringRect"}));

    runRounds(2);
    speak(hero, "Hello");
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(context));
    auto* loaded = pf::as<ZuContext>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    // Decoding brings back the coded values but no layers; these are built in awakeFromCoder.
    EXPECT_EQ(loaded->tiltDegrees(), 90.0f);
    EXPECT_EQ(loaded->rootLayer(), nullptr);
    ASSERT_EQ(loaded->inputEventHandlers()->count(), 3u);

    sent().clear();
    loaded->awakeFromCoder();
    EXPECT_EQ(sent(), (Names{"Room awakeFromCoder", "Inventory awakeFromCoder", "DialogController awakeFromCoder"}));
    // Waking resets the tilt of 90 that was decoded, and the new tilt layer has to agree with the
    // 0.
    EXPECT_EQ(loaded->tiltDegrees(), 0.0f);
    EXPECT_NEAR(rotationX(loaded->tiltLayer()), 0, 1e-6);
    const auto& shown = loaded->rootLayer()->sublayers();
    // The tilt layer, the inventory's wrap layer and the one bubble. The bubble comes last because
    // it is put back after the parts have added their layers, and so lies above them.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(sublayerNames(loaded->rootLayer())[1], "inventorySuperlayer");
    ASSERT_EQ(loaded->textBubblesByItem()->count(), 1u);
    auto* pair = pf::as<pf::Array>(loaded->textBubblesByItem()->objectAtIndex(0));
    EXPECT_EQ(pf::as<ZuItem>(pair->objectAtIndex(0))->nameText(), "hero");
    EXPECT_EQ(shown[2].get(), pair->objectAtIndex(1));
}

}  // namespace
