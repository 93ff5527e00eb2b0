// The Demo's language end to end: description files in the load folder build a room with roles,
// read on demand by the game; taps on the game view walk the player over the walkable area on the
// path finder, and open a dialog whose row the player then taps.

#include "apps/demo/engine/input/dialog.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/walk_behavior.h"
#include "platform/ui/application.h"
#include "zuvalo/foundation/coding_archive.h"
#include "tests/demo_language/room_support.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/world/event_names.h"

namespace demo_test {

// Looking at its item opens its dialog; a pick is noted.
class ZuTalkRule final : public demo::ZuRule {
    PF_OBJECT(ZuTalkRule, demo::ZuRule)
public:
    ZuTalkRule() = default;
    pf::Ref<pf::Array> notificationNames() override {
        return pf::Array::of({pf::str(kZuLookAtItemEvent), pf::str(kZuDialogChoiceEvent)});
    }
    bool executeWithNotification(demo::ZuNotification* n) override {
        auto* context = pf::as<demo::ZuContext>(n->context());
        if (!context) return false;
        if (n->nameText() == kZuDialogChoiceEvent) {
            picked.push_back(n->target()->nameText() + " " + n->dialogChoiceId()->str());
            return true;
        }
        pf::perform(context->dialogInputHandler(), "resumeDialog:talkingTo:", {dialog_, n->target()});
        return true;
    }
    static std::vector<std::string> picked;

private:
    pf::Ref<demo::ZuDialog> dialog_;
    static void describe(pf::ClassBuilder<ZuTalkRule>& c) { c.field("dialog", &ZuTalkRule::dialog_); }
};
PF_DEFINE_CLASS(ZuTalkRule)
std::vector<std::string> ZuTalkRule::picked;

namespace {

const char* const kApartment = R"(// Osmund's apartment: a floor to walk on, a lamp to talk to, and Osmund.
Item osmundsApartment {
    PolygonSprite default { setRect: Rect (0, 0, 480, 320); }
    ItemState default { ShowSpriteBehavior: default }
    RoomRole { viewOrigins = Dict { left = (0, 0) right = (160, 0) } }
    Item floor {
        PolygonSprite default { setRect: Rect (20, 150, 440, 160); }
        ItemState default { ShowSpriteBehavior: default }
        WalkableAreaRole { backScale = 0.5 frontScale = 1 }
    }
    Item lamp {
        position = (400, 60)
        PolygonSprite default { setRect: Rect (0, 0, 30, 60); }
        ItemState default { ShowSpriteBehavior: default }
        UsableRole { canBeUsedAlone = YES }
    }
    Item osmund {
        position = (100, 250)
        isScaled = YES
        PolygonSprite default { setRect: Rect (0, 0, 20, 40); }
        ItemState default { ShowSpriteBehavior: default }
        CollisionRole { }
    }
}

Dialog lampTalk {
    addChoice: ".hello";
    addChoice: ".bye";
}

Puzzle root {
    WalkRule { }
    TalkRule { dialog = Dialog lampTalk }
}
)";

class Playthrough : public DemoRoom {
protected:
    void SetUp() override {
        DemoRoom::SetUp();
        static bool added = (pf::ClassRegistry::current().add(ZuTalkRule::staticClass()), true);
        (void)added;
        ZuTalkRule::picked.clear();
        pf::WindowOptions options;
        options.headless = true;
        app = pf::Application::create(options);
        app->window()->makeKeyAndVisible();
        app->window()->addSubview(view);
        // As the Demo lays its game view out in its main view.
        view->setFrame({{0, 0}, {480, 320}});
        write("osmundsApartment.zu", kApartment);
    }
    void TearDown() override {
        view->removeFromSuperview();
        app = nullptr;
        DemoRoom::TearDown();
    }
    // As the Demo starts a new game.
    void startGame() {
        demo::ZuItem* room = game->getOrLoadItemWithName("osmundsApartment");
        context = demo::ZuContext::contextWithPlayerNamed("osmund");
        view->changeToContext(context);
        context->changeToRoom(room, pf::str("left"));
        game->puzzleWithName("root")->activatePuzzle(context);
    }
    void touch(pf::Point at) {
        app->touch({pf::TouchPhase::Began, at, 1, clock.now()});
        app->touch({pf::TouchPhase::Ended, at, 1, clock.now()});
    }
    // A walk runs, or waits for the idle behaviour to give way.
    bool walking() const {
        return pf::as<demo::ZuActiveWalkBehavior>(player()->currentBehavior()) ||
               pf::as<demo::ZuWalkBehavior>(player()->pendingBehavior());
    }
    // The round that posts the tap, then rounds until the player stops walking, at most `limit`.
    int walk(int limit = 300) {
        round();
        int rounds = 0;
        for (; walking() && rounds < limit; ++rounds) round();
        return rounds;
    }
    demo::ZuItem* player() const { return context->player(); }

    pf::Ref<pf::Application> app;
};

TEST_F(Playthrough, ATapWalksThePlayerAndALookOpensADialogThatIsPicked) {
    startGame();
    ASSERT_EQ(player(), item("osmund"));
    demo::ZuWalkableAreaRole* floor = item("floor")->walkableAreaRole();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(player()->currentWalkableArea(), floor);

    // The tap is posted in the next round, and the walk runs over the rounds after it.
    touch({300, 200});
    EXPECT_EQ(player()->position(), (pf::Point{100, 250}));
    EXPECT_LT(walk(), 300);
    EXPECT_NEAR(player()->position().x, 300, 0.01);
    EXPECT_NEAR(player()->position().y, 200, 0.01);
    // Higher up the floor is farther back: backScale at its top, frontScale at its bottom.
    EXPECT_NEAR(player()->layer()->transform().m11, 0.5 + 0.5 * (200 - 150) / 160.0, 1e-4);

    // The view origin moves the room under the root layer: a tap lands on the room's point.
    context->changeViewOriginWithNameAnimated(pf::str("right"), false);
    touch({100, 280});
    walk();
    EXPECT_NEAR(player()->position().x, 260, 0.01);
    EXPECT_NEAR(player()->position().y, 280, 0.01);
    context->changeViewOriginWithNameAnimated(pf::str("left"), false);

    touch({415, 90});
    round();
    ASSERT_TRUE(dialogHandler()->isActive());
    EXPECT_EQ(dialogHandler()->talkingTo(), item("lamp"));
    // While the panel is up a tap on the room walks nobody.
    touch({150, 180});
    EXPECT_EQ(walk(), 0);
    EXPECT_EQ(player()->position(), (pf::Point{260, 280}));

    // The rows, sorted by id, fill the bottom third from its top: the second row is "hello".
    pf::View* panel = zuDialogViews(dialogHandler()->delegate())->dialogView();
    ASSERT_EQ(panel->superview(), view.get());
    float rowHeight = zuDialogViews(dialogHandler()->delegate())->tableView()->rowHeight();
    touch({240, panel->frame().origin.y + rowHeight * 1.5f});
    EXPECT_EQ(ZuTalkRule::picked, std::vector<std::string>{"lamp lampTalk.hello"});
    EXPECT_FALSE(dialogHandler()->isActive());
    EXPECT_EQ(panel->superview(), nullptr);
}

// The handlers and the dialog are saved with the game: after loading, the room handler wraps the
// room's new layer, and a dialog that was open shows again and is picked as before.
TEST_F(Playthrough, ASavedGameComesBackWithItsHandlersAndOpenDialog) {
    startGame();
    touch({415, 90});
    round();
    ASSERT_TRUE(dialogHandler()->isActive());
    pf::Ref<pf::Data> saved = ZuEncode(game);
    ASSERT_TRUE(saved);

    view->removeFromSuperview();
    game->stop();
    std::string failure;
    pf::Ref<demo::ZuGame> loaded(pf::as<demo::ZuGame>(ZuDecode(saved, &failure).get()));
    ASSERT_TRUE(loaded) << failure;
    loaded->setLoadDirPath(folder.string());
    loaded->awakeFromCoder();
    game = loaded;
    view = pf::as<demo::ZuGameUIView>(game->view());
    ASSERT_TRUE(view);
    context = view->context();
    app->window()->addSubview(view);
    view->setFrame({{0, 0}, {480, 320}});
    game->start();
    round();

    ZuWrapLayer* wrapper = roomHandler()->roomSuperlayer();
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->wrappedLayer(), item("osmundsApartment")->layer());
    EXPECT_EQ(roomHandler()->item(), item("osmundsApartment"));
    ASSERT_TRUE(dialogHandler()->isActive());
    EXPECT_EQ(dialogHandler()->talkingTo(), item("lamp"));
    pf::View* panel = zuDialogViews(dialogHandler()->delegate())->dialogView();
    ASSERT_EQ(panel->superview(), view.get());
    float rowHeight = zuDialogViews(dialogHandler()->delegate())->tableView()->rowHeight();
    touch({240, panel->frame().origin.y + rowHeight * 0.5f});
    EXPECT_EQ(ZuTalkRule::picked, std::vector<std::string>{"lamp lampTalk.bye"});

    touch({300, 200});
    EXPECT_LT(walk(), 300);
    EXPECT_NEAR(player()->position().x, 300, 0.01);
}

// A file that does not describe what it should names itself and the line.
TEST_F(Playthrough, AFaultyItemFileNamesItsFileAndLine) {
    write("osmundsApartment.zu", "Item osmundsApartment {\n  ItemState default { }\n  Frob { }\n}\n");
    try {
        game->getOrLoadItemWithName("osmundsApartment");
        ADD_FAILURE() << "no failure";
    } catch (const pf::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("Parse Error on line 3: No class named: ZuFrob in file " +
                                                   (folder / "osmundsApartment.zu").string()),
                  std::string::npos)
            << failure.what();
    }
}

}  // namespace
}  // namespace demo_test
