#pragma once
// Puzzles form a tree of the player's progress: a puzzle is activated, then solved, and tells its
// parent, which activates the next child or is solved itself. Every activation and solution is posted
// as "kZuPuzzleWasActivated" or "kZuPuzzleWasSolved" with the context under "kZuContextKey".

#include "zuvalo/conditions/condition.h"

class ZuPuzzleComposite;

class ZuPuzzle : public ZuCondition {
    PF_OBJECT(ZuPuzzle, ZuCondition)
public:
    ZuPuzzle() = default;

    bool isActive() const override { return isActive_; }
    bool isTrue() const override { return isSolved_; }
    virtual void activatePuzzle(pf::Object* context);
    void solvePuzzle(pf::Object* context);
    virtual void childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context);

    ZuPuzzleComposite* parent() const;
    void setParent(ZuPuzzleComposite* parent);
    bool isSolved() const { return isSolved_; }
    void setIsActive(bool active) { isActive_ = active; }
    void setIsSolved(bool solved) { isSolved_ = solved; }

protected:
    void post(const char* name, pf::Object* context);

private:
    pf::Weak<ZuPuzzleComposite> parent_;
    bool isActive_ = false;
    bool isSolved_ = false;
    static void describe(pf::ClassBuilder<ZuPuzzle>& c);
};

// Solved only by a script step.
class ZuPuzzleLeaf final : public ZuPuzzle {
    PF_OBJECT(ZuPuzzleLeaf, ZuPuzzle)
public:
    ZuPuzzleLeaf() = default;
};

class ZuPuzzleComposite : public ZuPuzzle {
    PF_OBJECT(ZuPuzzleComposite, ZuPuzzle)
public:
    ZuPuzzleComposite() = default;

    void init() override;
    // Nests a child once; a decoded composite makes its list on first use. A puzzle that would
    // come to hold itself, directly or through its children, is refused.
    void addSubcondition(ZuCondition* condition) override;
    pf::MutableArray* children() const { return mutableChildren_.get(); }
    // Whether the puzzle is among the children, their children and so on.
    bool holds(const ZuPuzzle& puzzle) const;
    // Saved children that lead back to this puzzle fail the loading; the puzzle lets them go
    // first, so that the loop they make frees with the dropped game.
    void awakeFromCoder() override;

protected:
    // The child puzzles, for a walk that may change the list.
    std::vector<pf::Ref<ZuPuzzle>> childSnapshot() const;

private:
    pf::Ref<pf::MutableArray> mutableChildren_;
    static void describe(pf::ClassBuilder<ZuPuzzleComposite>& c);
};

// Solved by its first solved child.
class ZuPuzzleAny final : public ZuPuzzleComposite {
    PF_OBJECT(ZuPuzzleAny, ZuPuzzleComposite)
public:
    ZuPuzzleAny() = default;
    void activatePuzzle(pf::Object* context) override;
    void childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context) override;
};

// Solved when every child is.
class ZuPuzzleAll final : public ZuPuzzleComposite {
    PF_OBJECT(ZuPuzzleAll, ZuPuzzleComposite)
public:
    ZuPuzzleAll() = default;
    void activatePuzzle(pf::Object* context) override;
    void childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context) override;
};

// Its children one after another; solved with the last.
class ZuPuzzleSeq final : public ZuPuzzleComposite {
    PF_OBJECT(ZuPuzzleSeq, ZuPuzzleComposite)
public:
    ZuPuzzleSeq() = default;
    void activatePuzzle(pf::Object* context) override;
    void childPuzzleSolvedContext(ZuPuzzle* child, pf::Object* context) override;
};
