#pragma once
// The earlier generation's puzzles: a tree of named puzzles, each holding the rules that are active
// while it is. A puzzle goes from inactive to active to solved; a composite activates its children
// with itself and is solved when all of them are.

#include "apps/demo/engine/event_names.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuPuzzleComposite;
class ZuRule;

enum ZuPuzzleState { kZuPuzzleInactive = 0, kZuPuzzleActive = 1, kZuPuzzleSolved = 2 };


class ZuPuzzle : public ZuCodingReflective {
    PF_OBJECT(ZuPuzzle, ZuCodingReflective)
public:
    ZuPuzzle() = default;

    void initWithName(pf::String* name);
    // Description files: a puzzle declared inside a composite becomes its child.
    void initWithNameStack(pf::String* name, pf::MutableArray* stack);
    // Sets the state, activates the rules and posts "kZuPuzzleWasActivated"; fails when the puzzle
    // is active or solved already.
    virtual void activatePuzzle(pf::Object* context);
    // Sets the state, deactivates the rules, tells the parent and posts "kZuPuzzleWasSolved"; fails
    // unless the puzzle is active.
    void solvePuzzle(pf::Object* context);
    virtual void childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context);
    void addRule(ZuRule* rule);

    pf::String* name() const { return name_.get(); }
    void setName(pf::String* name) { name_ = name; }
    ZuPuzzleComposite* parent() const { return parent_.get(); }
    void setParent(ZuPuzzleComposite* parent) { parent_ = parent; }
    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    bool isActive() const { return state_ == kZuPuzzleActive; }
    bool isSolved() const { return state_ == kZuPuzzleSolved; }
    pf::MutableArray* rules() const { return rules_.get(); }

private:
    void post(const char* name, pf::Object* context);

    pf::Weak<ZuPuzzleComposite> parent_;
    pf::Ref<pf::String> name_;
    int state_ = kZuPuzzleInactive;
    pf::Ref<pf::MutableArray> rules_;
    static void describe(pf::ClassBuilder<ZuPuzzle>& c);
};

class ZuPuzzleComposite final : public ZuPuzzle {
    PF_OBJECT(ZuPuzzleComposite, ZuPuzzle)
public:
    ZuPuzzleComposite() = default;

    // Fails when the child has another parent.
    void addChild(ZuPuzzle* child);
    void activatePuzzle(pf::Object* context) override;
    void childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context) override;

    pf::MutableArray* children() const { return mutableChildren_.get(); }

private:
    pf::Ref<pf::MutableArray> mutableChildren_;
    static void describe(pf::ClassBuilder<ZuPuzzleComposite>& c);
};

}  // namespace demo
