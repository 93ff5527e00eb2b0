/*
 * Drives puzzles from inactive through active to solved, with assertions against skipping or
 * repeating a step. Activation runs down the tree from a composite to its children, and solutions
 * run up through childPuzzleSolvedContext, where each kind of composite decides whether to solve
 * itself. Children are held by their parent's list and point back weakly, so the tree forms no
 * ownership loop as long as no puzzle holds itself.
 */
#include "zuvalo/conditions/puzzle.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuPuzzle)
PF_DEFINE_CLASS(ZuPuzzleLeaf)
PF_DEFINE_CLASS(ZuPuzzleComposite)
PF_DEFINE_CLASS(ZuPuzzleAny)
PF_DEFINE_CLASS(ZuPuzzleAll)
PF_DEFINE_CLASS(ZuPuzzleSeq)

void ZuPuzzle::post(const char* name, pf::Object* context) {
    pf::Ref<pf::MutableDictionary> info = pf::MutableDictionary::make();
    // Without a context the key is left out, so observers must allow for its absence.
    if (context) info->setObjectForKey(context, kZuContextKey);
    pf::NotificationCenter::defaultCenter().postNotification(name, this, info);
}

void ZuPuzzle::activatePuzzle(pf::Object* context) {
    ZU_ASSERT(!isActive_, "don't double-activate a puzzle");
    ZU_ASSERT(!isSolved_, "re-activating puzzle is scary and not yet really expected");
    isActive_ = true;
    post(kZuPuzzleWasActivated, context);
}

void ZuPuzzle::solvePuzzle(pf::Object* context) {
    // Keeps the puzzle alive to the end of the method, even if the parent or an observer drops it
    // on the way.
    pf::Ref<ZuPuzzle> keep(this);
    ZU_ASSERT(!isSolved_, "should not solve puzzle multiple times");
    ZU_ASSERT(isActive_, "only active puzzles can be solved");
    // Both flags change before the parent is told, because ZuPuzzleAll then asks every child, this
    // one included, whether it is true.
    isSolved_ = true;
    isActive_ = false;
    // The parent reacts before this puzzle's own post. In a ZuPuzzleSeq of a and b, solving a
    // posts b's activation before a's solution, and solving b posts the sequence's solution before
    // b's.
    if (pf::Ref<ZuPuzzleComposite> parent = parent_.lock()) parent->childPuzzleSolvedContext(this, context);
    post(kZuPuzzleWasSolved, context);
}

void ZuPuzzle::childPuzzleSolvedContext(ZuPuzzle*, pf::Object*) { ZU_ABSTRACT(); }

ZuPuzzleComposite* ZuPuzzle::parent() const { return parent_.get(); }
void ZuPuzzle::setParent(ZuPuzzleComposite* parent) { parent_ = parent; }

void ZuPuzzle::describe(pf::ClassBuilder<ZuPuzzle>& c) {
    // The setters registered here write the flags directly: they check nothing, post nothing and
    // don't tell the parent.
    c.field("parent", &ZuPuzzle::parent_)
        .field("isActive", &ZuPuzzle::isActive_)
        .field("isSolved", &ZuPuzzle::isSolved_)
        .op("activatePuzzle:", &ZuPuzzle::activatePuzzle)
        .op("solvePuzzle:", &ZuPuzzle::solvePuzzle)
        .op("childPuzzleSolved:context:", &ZuPuzzle::childPuzzleSolvedContext)
        .op("parent", &ZuPuzzle::parent)
        .op("setParent:", &ZuPuzzle::setParent)
        .op("isSolved", &ZuPuzzle::isSolved)
        .op("setIsActive:", &ZuPuzzle::setIsActive)
        .op("setIsSolved:", &ZuPuzzle::setIsSolved);
}

void ZuPuzzleComposite::init() {
    ZuPuzzle::init();
    mutableChildren_ = pf::MutableArray::make();
}

void ZuPuzzleComposite::addSubcondition(ZuCondition* condition) {
    auto* child = pf::as<ZuPuzzle>(condition);
    ZU_ASSERT(child, "only puzzles nest in a puzzle, not %@", condition);
    ZU_ASSERT(child != this, "Puzzle %s cannot hold itself", nameText());
    auto* composite = pf::as<ZuPuzzleComposite>(child);
    ZU_ASSERT(!composite || !composite->holds(*this), "Puzzle %s cannot hold %s, which holds it", nameText(),
              child->nameText());
    ZuPuzzleComposite* parent = child->parent();
    // A child that already names this composite as its parent is accepted, even if the list
    // doesn't hold it yet; one that belongs to another composite is not.
    ZU_ASSERT(!parent || parent == this, "(saved?) subpuzzle parent inconsistent");
    if (!mutableChildren_) mutableChildren_ = pf::MutableArray::make();
    // Adding a child again changes nothing, which keeps each child at a single place in the list.
    // ZuPuzzleSeq relies on that to find the next one.
    if (mutableChildren_->indexOfObjectIdenticalTo(child) != pf::Array::npos) return;
    child->setParent(this);
    mutableChildren_->addObject(child);
}

bool ZuPuzzleComposite::holds(const ZuPuzzle& puzzle) const {
    // Walks the tree with its own stack. `seen` stops a second visit to the same puzzle, so the
    // walk ends even on children that form a loop. The starting composite is not entered in
    // `seen`, and so it is found if a child leads back to it: with A holding B and B holding A,
    // A.holds(A) reaches B, then A, and answers true.
    std::vector<const ZuPuzzleComposite*> toVisit{this};
    std::unordered_set<const ZuPuzzle*> seen;
    while (!toVisit.empty()) {
        const ZuPuzzleComposite* composite = toVisit.back();
        toVisit.pop_back();
        if (!composite->mutableChildren_) continue;
        for (const pf::Ref<pf::Object>& o : composite->mutableChildren_->items()) {
            auto* child = pf::as<ZuPuzzle>(o.get());
            if (!child || !seen.insert(child).second) continue;
            if (child == &puzzle) return true;
            if (auto* nested = pf::as<ZuPuzzleComposite>(child)) toVisit.push_back(nested);
        }
    }
    return false;
}

void ZuPuzzleComposite::awakeFromCoder() {
    ZuPuzzle::awakeFromCoder();
    if (!holds(*this)) return;
    mutableChildren_ = nullptr;
    pf::fail(pf::format("the saved puzzle %s holds itself among its children", nameText()));
}

// The copies are strong references, so a child stays alive during the walk even if it leaves the
// list. Entries that aren't puzzles are passed over, and a missing list gives an empty result.
std::vector<pf::Ref<ZuPuzzle>> ZuPuzzleComposite::childSnapshot() const {
    std::vector<pf::Ref<ZuPuzzle>> children;
    if (mutableChildren_)
        for (const pf::Ref<pf::Object>& o : mutableChildren_->items())
            if (auto* child = pf::as<ZuPuzzle>(o.get())) children.emplace_back(child);
    return children;
}

void ZuPuzzleComposite::describe(pf::ClassBuilder<ZuPuzzleComposite>& c) {
    c.field("mutableChildren", &ZuPuzzleComposite::mutableChildren_).op("children", &ZuPuzzleComposite::children);
}

void ZuPuzzleAny::activatePuzzle(pf::Object* context) {
    // The composite becomes active before its children, since a child solved right after its
    // activation makes this puzzle solve itself, which only an active one may do.
    ZuPuzzle::activatePuzzle(context);
    for (const auto& child : childSnapshot()) child->activatePuzzle(context);
}

void ZuPuzzleAny::childPuzzleSolvedContext(ZuPuzzle*, pf::Object* context) {
    // The other children stay active after the first solution and may still be solved later; the
    // check makes those solutions pass without effect here.
    if (!isSolved()) solvePuzzle(context);
}

void ZuPuzzleAll::activatePuzzle(pf::Object* context) {
    ZuPuzzle::activatePuzzle(context);
    for (const auto& child : childSnapshot()) child->activatePuzzle(context);
}

void ZuPuzzleAll::childPuzzleSolvedContext(ZuPuzzle*, pf::Object* context) {
    // Each solved child leads to a fresh look at all of them, so the order doesn't matter: with
    // three children the first two calls return early and the third solves the puzzle.
    for (const auto& child : childSnapshot())
        if (!child->isTrue()) return;
    ZU_ASSERT(!isSolved(), "'All-puzzle' solved before its children");
    solvePuzzle(context);
}

void ZuPuzzleSeq::activatePuzzle(pf::Object* context) {
    ZuPuzzle::activatePuzzle(context);
    std::vector<pf::Ref<ZuPuzzle>> children = childSnapshot();
    // Only the first child starts; the others wait for the one before them. An empty sequence just
    // becomes active, as no child can report a solution.
    if (!children.empty()) children.front()->activatePuzzle(context);
}

void ZuPuzzleSeq::childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context) {
    std::vector<pf::Ref<ZuPuzzle>> children = childSnapshot();
    // The place is found by identity. With children a, b and c, a's solution activates b, b's
    // activates c, and c's solves the sequence; a puzzle that isn't in the list is ignored.
    auto at = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
    if (at == children.end()) return;
    if (at + 1 == children.end()) solvePuzzle(context);
    else (*(at + 1))->activatePuzzle(context);
}
