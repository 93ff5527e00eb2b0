// A game the player leaves, by New or by Load, lets go of everything it held: its items, their
// rules, its dialogs and choices and the scripts those run, even where a script acts on the very
// item or choice that holds it.

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/foundation/bundle.h"
#include "platform/runtime/kvc.h"
#include "tests/corvenna01/game_fixture.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/saves/save_store.h"

namespace {

namespace fs = std::filesystem;

// A rule on the lamp whose script switches that lamp (lamp → rule → script → step → lamp), and a
// choice whose script disables that choice (choice → script → step → choice).
constexpr const char* kSelfReferringContent = R"(
Item generalAssemblyHall.lamp {
  ExecuteScriptRule { notificationNames = [ kZuUseItemEvent ] script = Script selfSwitch }
}
Script selfSwitch {
  DoToggleItemState { item = Item generalAssemblyHall.lamp itemStateNames = [ "off" "on" ] }
}
Dialog onceOnly {
  Choice .ask {
    enabled = YES
    whenChosen = Script { disableChoice: Choice onceOnly.ask; }
  }
}
)";

class DiscardTest : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        if (!content.empty()) fs::remove_all(content);
    }

    // The game's content with the self-referring lamp and choice added to the first room's file.
    void useContentThatRefersToItself() {
        content = documents + "_content";
        fs::remove_all(content);
        fs::copy(ZU_CORVENNA_GAME_DIR, content, fs::copy_options::recursive);
        std::ofstream(content + "/generalAssemblyHall.zu", std::ios::app) << kSelfReferringContent;
        pf::Bundle::main().setResourcePath(content);
    }

    // Weak links to the running game and to every item, rule, choice, script, dialog and camera it holds.
    void watchTheGame() {
        watched.clear();
        watch(&game(), "the game");
        for (const auto& [name, item] : *game().itemsByName()) {
            watch(item.get(), "item " + name->description());
            auto* rules = pf::as<ZuItem>(item.get())->aspect<ZuRuleAspect>();
            if (rules && rules->installedRules())
                for (const auto& rule : *rules->installedRules()) watch(rule.get(), "a rule of " + name->description());
        }
        for (const auto& [name, choice] : *game().choicesByName()) {
            watch(choice.get(), "choice " + name->description());
            watch(pf::valueForKey(choice, "whenChosen"), "the script of choice " + name->description());
        }
        for (const auto& [name, script] : *game().scriptsByName()) watch(script.get(), "script " + name->description());
        for (const auto& [name, dialog] : *game().dialogsByName()) watch(dialog.get(), "dialog " + name->description());
        for (const auto& [name, camera] : *game().camerasByName()) watch(camera.get(), "camera " + name->description());
    }

    // What is still alive of what watchTheGame saw.
    std::vector<std::string> survivors() const {
        std::vector<std::string> alive;
        for (const auto& [object, label] : watched)
            if (object) alive.push_back(label);
        return alive;
    }

    void tapFirstSavedEpisode() {
        ZuLoadController* loader = controller().loadController();
        ASSERT_NE(loader, nullptr);
        auto* screen = pf::as<pf::TableViewController>(loader->navContr()->topViewController());
        ASSERT_NE(screen, nullptr);
        pf::TableView* table = screen->tableView();
        app->window()->layoutIfNeeded();
        pf::Rect row = table->rectForRow(*pf::IndexPath::forRow(0));
        pf::Point inWindow = table->convertPointToView(
            {row.origin.x + row.size.width / 2, row.origin.y + row.size.height / 2}, app->window());
        app->touch({pf::TouchPhase::Began, inWindow, 1, 0});
        app->touch({pf::TouchPhase::Ended, inWindow, 1, 0.05});
    }

    std::string content;
    std::vector<std::pair<pf::Weak<pf::Object>, std::string>> watched;

private:
    void watch(pf::Object* object, const std::string& label) { watched.emplace_back(object, label); }
};

struct DiscardCase {
    const char* label;
    bool selfReferring;
    bool byLoad;  // else by New
};

TEST_F(DiscardTest, ALeftGameLeavesNothingAlive) {
    const DiscardCase cases[] = {
        {"New after New", false, false},
        {"Load after New", false, true},
        {"New after New, content that refers to itself", true, false},
        {"Load after New, content that refers to itself", true, true},
    };
    for (const DiscardCase& c : cases) {
        if (c.selfReferring) useContentThatRefersToItself();
        controller().newGame(nullptr);
        for (int i = 0; i < 4; ++i) round();  // the intro has started
        ASSERT_NE(game().itemWithName("generalAssemblyHall.lamp"), nullptr) << c.label;
        if (c.byLoad) controller().saveGame(nullptr);
        watchTheGame();

        if (c.byLoad) {
            controller().loadGame(nullptr);
            tapFirstSavedEpisode();
        } else {
            controller().newGame(nullptr);
        }
        ASSERT_NE(controller().game(), nullptr) << c.label;
        round();
        EXPECT_EQ(survivors(), std::vector<std::string>{}) << c.label;
        EXPECT_NE(controller().game()->itemWithName("generalAssemblyHall.lamp"), nullptr) << c.label << ": plays on";

        controller().clearExistingGame();
        for (const auto& entry : fs::directory_iterator(documents)) fs::remove_all(entry.path());
    }
}

}  // namespace
