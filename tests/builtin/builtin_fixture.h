#pragma once
// The step fixture's game with the built-in rules' classes, a small localisation table, and a
// player's context that records what the rules ask of it.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/step_fixture.h"
#include "tests/support/temp_folder.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/notification.h"

// Answers the context operations the rules and their steps use; ribbon calls are kept as lines,
// e.g. "displayInRibbon: Take the key".
class ZuBuiltinTestContext final : public ZuCodingReflective {
    PF_OBJECT(ZuBuiltinTestContext, ZuCodingReflective)
public:
    ZuBuiltinTestContext() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    ZuItem* player() const { return player_.get(); }
    void setPlayer(ZuItem* player) { player_ = player; }
    ZuItem* inventoryItem() const { return inventoryItem_.get(); }
    void setInventoryItem(ZuItem* item) { inventoryItem_ = item; }
    ZuInventoryAspect* inventory() const;
    void displayInRibbon(pf::String* text) { calls.push_back("displayInRibbon: " + text->str()); }
    void clearRibbon() { calls.push_back("clearRibbon"); }
    void openInventory() { calls.push_back("openInventory"); }
    void closeInventory() { calls.push_back("closeInventory"); }
    pf::Size screenBounds() const { return {480, 320}; }
    pf::Layer* rootLayer();

    std::vector<std::string> calls;

private:
    pf::Ref<ZuItem> player_;
    pf::Ref<ZuItem> inventoryItem_;
    pf::Ref<pf::Layer> rootLayer_;
    static void describe(pf::ClassBuilder<ZuBuiltinTestContext>& c);
};

// Notes the names of the events that reach it and answers `handles`.
class ZuTestNoteRule final : public ZuRule {
    PF_OBJECT(ZuTestNoteRule, ZuRule)
public:
    ZuTestNoteRule() = default;
    static pf::Ref<ZuTestNoteRule> forNames(std::initializer_list<const char*> names, bool handles = false);
    pf::Array* notificationNames() override { return names_.get(); }
    bool executeWithNotification(ZuNotification* notification) override;

    std::vector<std::string> seen;
    std::vector<pf::Ref<ZuNotification>> notifications;

private:
    pf::Ref<pf::Array> names_;
    bool handles_ = false;
};

class BuiltinTest : public StepTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A notification in the player's context.
    pf::Ref<ZuNotification> event(const char* name, ZuItem* target, ZuItem* source = nullptr, bool quickly = false,
                                  pf::Point point = {});
    // A rule of the class, made with init and installed on the game.
    pf::Ref<ZuRule> installed(const pf::Class& cls);
    // The scripts the game started since the last call.
    std::vector<pf::Ref<ZuScript>> newScripts();
    // The class names of the script's steps, composed steps as "Name[...]".
    static std::string stepsOf(ZuScriptStepComposed* composed);

    pf::Ref<ZuBuiltinTestContext> player;
    pf::Ref<ZuItem> hero;
    pf::Ref<ZuItem> bag;

private:
    TempFolder tables_{"zu_builtin"};
    std::vector<pf::Object*> known_;
};
