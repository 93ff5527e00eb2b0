/*
 * Moves puzzles through their states and keeps a tree of them in step. Activation runs down the
 * tree, from a composite to its children; solving runs up, from a child to its parent, which may
 * then solve itself. Rules are switched along with the state, and observers hear of a change by
 * notification once the rules have been switched.
 */
#include "apps/demo/engine/puzzle.h"

#include "apps/demo/engine/rule.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuPuzzle)
PF_DEFINE_CLASS(ZuPuzzleComposite)

void ZuPuzzle::initWithName(pf::String* name) {
    name_ = name ? pf::str(name->str()) : nullptr;
    rules_ = pf::MutableArray::make();
}

void ZuPuzzle::initWithNameStack(pf::String* name, pf::MutableArray* stack) {
    initWithName(name);
    // A puzzle stays without a parent when the object on top of the stack is not a composite.
    if (auto* parent = stack ? pf::as<ZuPuzzleComposite>(stack->lastObject()) : nullptr) parent->addChild(this);
}

void ZuPuzzle::post(const char* name, pf::Object* context) {
    auto info = pf::MutableDictionary::make();
    // The info dictionary is posted in either case; it lacks the context key when there is no
    // context.
    if (context) info->setObjectForKey(context, kZuContextKey);
    pf::NotificationCenter::defaultCenter().postNotification(name, this, info);
}

void ZuPuzzle::activatePuzzle(pf::Object* context) {
    ZU_ASSERT(state_ != kZuPuzzleActive, "don't double-activate a puzzle");
    ZU_ASSERT(state_ != kZuPuzzleSolved, "re-activating puzzle is scary and not yet really expected");
    // Set before the rules are activated, so a rule that looks at its puzzle already finds it
    // active.
    state_ = kZuPuzzleActive;
    for (const pf::Ref<pf::Object>& o : rules_->items())
        if (auto* rule = pf::as<ZuRule>(o.get())) rule->activate();
    post(kZuPuzzleWasActivated, context);
}

void ZuPuzzle::solvePuzzle(pf::Object* context) {
    ZU_ASSERT(state_ != kZuPuzzleSolved, "should not solve puzzle multiple times");
    ZU_ASSERT(state_ == kZuPuzzleActive, "only active puzzles can be solved");
    // Deactivating rules or telling the parent may drop the last other reference, and the puzzle
    // is still needed for the final post.
    pf::Ref<ZuPuzzle> keep(this);
    // Must come before the parent is told: the parent looks at the state of each child, this one
    // included, and would otherwise find its last child unsolved.
    state_ = kZuPuzzleSolved;
    for (const pf::Ref<pf::Object>& o : rules_->items())
        if (auto* rule = pf::as<ZuRule>(o.get())) rule->deactivate();
    // The parent is held weakly and locked for the call; a parent that is gone is skipped. When
    // this was the last open child, the parent's solved notification goes out before this puzzle's
    // own.
    if (pf::Ref<ZuPuzzleComposite> parent = parent_.lock()) parent->childPuzzleSolvedContext(this, context);
    post(kZuPuzzleWasSolved, context);
}

void ZuPuzzle::childPuzzleSolvedContext(ZuPuzzle*, pf::Object*) {}

void ZuPuzzle::addRule(ZuRule* rule) {
    rules_->addObject(rule);
    // Activation has already gone through the list, so a late rule has to be started here.
    if (isActive()) rule->activate();
}

void ZuPuzzle::describe(pf::ClassBuilder<ZuPuzzle>& c) {
    c.field("parent", &ZuPuzzle::parent_)
        .field("name", &ZuPuzzle::name_)
        .field("state", &ZuPuzzle::state_)
        .field("rules", &ZuPuzzle::rules_)
        .op("initWithName:", &ZuPuzzle::initWithName)
        .op("initWithName:stack:", &ZuPuzzle::initWithNameStack)
        .op("activatePuzzle:", &ZuPuzzle::activatePuzzle)
        .op("solvePuzzle:", &ZuPuzzle::solvePuzzle)
        .op("childPuzzleSolved:context:", &ZuPuzzle::childPuzzleSolvedContext)
        .op("addRule:", &ZuPuzzle::addRule)
        .op("name", &ZuPuzzle::name)
        .op("parent", &ZuPuzzle::parent)
        .op("state", &ZuPuzzle::state)
        .op("isActive", &ZuPuzzle::isActive)
        .op("isSolved", &ZuPuzzle::isSolved)
        .op("rules", &ZuPuzzle::rules);
}

void ZuPuzzleComposite::addChild(ZuPuzzle* child) {
    // Adding a child again to the same parent is allowed and does not list it twice.
    ZU_ASSERT(!child->parent() || child->parent() == this, "(saved?) subpuzzle parent inconsistent");
    if (!mutableChildren_) mutableChildren_ = pf::MutableArray::make();
    child->setParent(this);
    if (!mutableChildren_->containsObject(child)) mutableChildren_->addObject(child);
}

void ZuPuzzleComposite::activatePuzzle(pf::Object* context) {
    ZuPuzzle::activatePuzzle(context);
    if (!mutableChildren_) return;
    // Iterates over a copy, because activating a child can run code that changes the list; the
    // copy's references also keep the children alive meanwhile. The composite is active by now, so
    // a child solved during its own activation is noticed.
    std::vector<pf::Ref<pf::Object>> children = mutableChildren_->items();
    for (const pf::Ref<pf::Object>& o : children)
        if (auto* child = pf::as<ZuPuzzle>(o.get())) child->activatePuzzle(context);
}

void ZuPuzzleComposite::childPuzzleSolvedContext(ZuPuzzle*, pf::Object* context) {
    // With three children, two solved and one active, the loop returns; once the third is solved
    // too, the composite solves itself with that child's context, and its own parent is asked in
    // turn.
    if (!isActive()) return;
    for (const pf::Ref<pf::Object>& o : mutableChildren_->items())
        if (auto* child = pf::as<ZuPuzzle>(o.get()); child && !child->isSolved()) return;
    solvePuzzle(context);
}

void ZuPuzzleComposite::describe(pf::ClassBuilder<ZuPuzzleComposite>& c) {
    c.field("mutableChildren", &ZuPuzzleComposite::mutableChildren_)
        .op("addChild:", &ZuPuzzleComposite::addChild)
        .op("children", &ZuPuzzleComposite::children);
}

}  // namespace demo
