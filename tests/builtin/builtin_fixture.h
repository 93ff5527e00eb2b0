#pragma once
// The step fixture's game with the built-in rules' classes, a small localisation table, and the
// step fixture's recording context as the player's context, which records what the rules ask of it.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/step_fixture.h"
#include "tests/support/temp_folder.h"
#include "zuvalo/rules/rule.h"
#include "zuvalo/world/notification.h"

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

    pf::Ref<ZuRecordingContext> player;
    pf::Ref<ZuItem> hero;
    pf::Ref<ZuItem> bag;

private:
    TempFolder tables_{"zu_builtin"};
    std::vector<pf::Object*> known_;
};
