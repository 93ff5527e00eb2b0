/*
 * Gates a list of nested rules behind the state of one puzzle. The rule asks its nested rules for
 * their event names and offers those as its own, so that their events reach it. When an event
 * arrives it compares the puzzle's present state with the wanted one and, if they agree, offers
 * the event to the nested rules until one takes it. The puzzle, the state and the nested rules are
 * set from outside through the operations listed in describe.
 */
#include "zuvalo/extra_rules/if_puzzle_rule.h"

#include <vector>

#include "platform/runtime/builder.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuIfPuzzleRule)

int zuPuzzleState(const ZuPuzzle& puzzle) {
    // Solved is tested first, so a puzzle that is both solved and active gives 2, not 1.
    if (puzzle.isSolved()) return ZuIfPuzzleRule::kSolved;
    return puzzle.isActive() ? ZuIfPuzzleRule::kActive : ZuIfPuzzleRule::kInactive;
}

// The wanted state becomes 1 here, while the field's initialiser leaves it at 0; a rule that never
// went through init waits for an inactive puzzle.
void ZuIfPuzzleRule::init() { puzzleState_ = kActive; }

pf::Array* ZuIfPuzzleRule::notificationNames() {
    // Only a list with entries is kept. An empty one is collected anew at the next request, so
    // nested rules installed in the meantime still count; once names were found, later rules add
    // none until the list is set to null or empty.
    if (notificationNames_ && notificationNames_->count() > 0) return notificationNames_;
    auto collected = pf::MutableArray::make();
    if (rules_)
        for (const pf::Ref<pf::Object>& o : rules_->items())
            if (auto* rule = pf::as<ZuRule>(o.get()))
                if (pf::Array* own = rule->notificationNames()) collected->addObjectsFromArray(own);
    notificationNames_ = collected;
    return notificationNames_;
}

bool ZuIfPuzzleRule::executeWithNotification(ZuNotification* notification) {
    ZU_ASSERT(puzzle_, "no puzzle given for IfPuzzleRule");
    if (zuPuzzleState(*puzzle_) != puzzleState_ || !rules_) return false;
    // The copy holds its own references: a nested rule may install or uninstall rules while it
    // runs without upsetting the loop or freeing a rule in use. A rule added meanwhile waits for
    // the next event, and one removed still gets its turn.
    std::vector<pf::Ref<pf::Object>> snapshot(rules_->begin(), rules_->end());
    for (const pf::Ref<pf::Object>& o : snapshot)
        if (auto* rule = pf::as<ZuRule>(o.get()); rule && rule->executeWithNotificationIfApplicable(notification))
            return true;
    return false;
}

void ZuIfPuzzleRule::_installRule(ZuRule* rule) {
    if (!rule) return;
    if (!rules_) rules_ = pf::MutableArray::make();
    rules_->addObject(rule);
}

void ZuIfPuzzleRule::_uninstallRule(ZuRule* rule) {
    if (rules_) rules_->removeObject(rule);
}

void ZuIfPuzzleRule::setParserArgument(pf::Object* puzzle) {
    auto* p = pf::as<ZuPuzzle>(puzzle);
    // Null is accepted and clears the puzzle; only an object of another class is refused.
    ZU_ASSERT(p || !puzzle, "IfPuzzleRule needs a puzzle, not %@", puzzle);
    puzzle_ = p;
}

void ZuIfPuzzleRule::setState(pf::String* name) {
    static const std::pair<const char*, int> names[] = {
        {"kZuPuzzleInactive", kInactive}, {"kZuPuzzleActive", kActive}, {"kZuPuzzleSolved", kSolved}};
    for (const auto& [text, value] : names)
        if (name && name->str() == text) {
            puzzleState_ = value;
            return;
        }
    // A null name also ends here, since it matches no entry, and puzzleState_ is left as it was.
    ZU_FAIL("illegal state string: %@", name);
}

void ZuIfPuzzleRule::describe(pf::ClassBuilder<ZuIfPuzzleRule>& c) {
    c.field("puzzle", &ZuIfPuzzleRule::puzzle_)
        .field("puzzleState", &ZuIfPuzzleRule::puzzleState_)
        .field("rules", &ZuIfPuzzleRule::rules_)
        .field("notificationNames", &ZuIfPuzzleRule::notificationNames_)
        .op("_installRule:", &ZuIfPuzzleRule::_installRule)
        .op("_uninstallRule:", &ZuIfPuzzleRule::_uninstallRule)
        .op("setParserArgument:", &ZuIfPuzzleRule::setParserArgument)
        .op("setState:", &ZuIfPuzzleRule::setState)
        .op("puzzle", &ZuIfPuzzleRule::puzzle)
        .op("setPuzzle:", &ZuIfPuzzleRule::setPuzzle)
        .op("puzzleState", &ZuIfPuzzleRule::puzzleState)
        .op("setPuzzleState:", &ZuIfPuzzleRule::setPuzzleState)
        .op("rules", &ZuIfPuzzleRule::rules)
        .op("setRules:", &ZuIfPuzzleRule::setRules)
        .op("setNotificationNames:", &ZuIfPuzzleRule::setNotificationNames);
}
