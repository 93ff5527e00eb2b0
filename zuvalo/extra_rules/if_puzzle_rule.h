#pragma once
// A rule that passes events on to the rules nested in it, oldest first, while a puzzle is in a state:
// 0 inactive, 1 active, 2 solved.

#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/rules/rule.h"

// A solved puzzle is solved whether or not it is still active.
int zuPuzzleState(const ZuPuzzle& puzzle);

class ZuIfPuzzleRule final : public ZuRule, public ZuRuleOwner {
    PF_OBJECT(ZuIfPuzzleRule, ZuRule)
public:
    enum PuzzleState { kInactive = 0, kActive = 1, kSolved = 2 };

    ZuIfPuzzleRule() = default;

    void init() override;
    // Unless set, the names of the nested rules, fixed at the first request.
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;
    void _installRule(ZuRule* rule) override;
    void _uninstallRule(ZuRule* rule) override;
    void setParserArgument(pf::Object* puzzle);
    // "kZuPuzzleInactive", "kZuPuzzleActive" or "kZuPuzzleSolved".
    void setState(pf::String* name);

    ZuPuzzle* puzzle() const { return puzzle_.get(); }
    void setPuzzle(ZuPuzzle* puzzle) { puzzle_ = puzzle; }
    int puzzleState() const { return puzzleState_; }
    void setPuzzleState(int state) { puzzleState_ = state; }
    pf::MutableArray* rules() const { return rules_.get(); }
    void setRules(pf::MutableArray* rules) { rules_ = rules; }
    void setNotificationNames(pf::Array* names) { notificationNames_ = names; }

private:
    pf::Ref<ZuPuzzle> puzzle_;
    int puzzleState_ = 0;
    pf::Ref<pf::MutableArray> rules_;
    pf::Ref<pf::Array> notificationNames_;
    static void describe(pf::ClassBuilder<ZuIfPuzzleRule>& c);
};
