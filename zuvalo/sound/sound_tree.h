#pragma once
// The sound table's tree, one level per key of an entry. At each level an entry goes under its
// literal key or under the level's one wildcard child; a lookup follows both and keeps the better
// entry (fewer wildcards; between equals, the one with the literal key at the first level where
// they differ). Branches are levels 0 to 4, leaves level 5.

#include "zuvalo/sound/sound_entry.h"

class ZuSoundTree : public ZuCodingReflective {
    PF_OBJECT(ZuSoundTree, ZuCodingReflective)
public:
    ZuSoundTree() = default;

    // Both abstract.
    virtual void addEntry(int level, ZuSoundEntry* entry);
    // The best entry below this node for the five query keys, or none.
    virtual ZuSoundEntry* getEntry(int level, const pf::Array* components);
    // Whether this node and all below it have the tree's shape for a node at the level: branches
    // down to level 4 whose children are trees, leaves at level 5. A saved table must.
    virtual bool hasShapeAtLevel(int) const { return false; }

private:
    static void describe(pf::ClassBuilder<ZuSoundTree>& c);
};

class ZuSoundTreeBranch final : public ZuSoundTree {
    PF_OBJECT(ZuSoundTreeBranch, ZuSoundTree)
public:
    ZuSoundTreeBranch() = default;

    void init();
    // A new empty branch below levels 0 to 3, a new leaf below level 4.
    static pf::Ref<ZuSoundTree> makeNextLevel(int level);

    void addEntry(int level, ZuSoundEntry* entry) override;
    ZuSoundEntry* getEntry(int level, const pf::Array* components) override;
    bool hasShapeAtLevel(int level) const override;

private:
    pf::Ref<pf::MutableDictionary> specified_;  // literal key -> child
    pf::Ref<ZuSoundTree> star_;
    static void describe(pf::ClassBuilder<ZuSoundTreeBranch>& c);
};

class ZuSoundTreeLeaf final : public ZuSoundTree {
    PF_OBJECT(ZuSoundTreeLeaf, ZuSoundTree)
public:
    static constexpr int kLevel = 5;

    ZuSoundTreeLeaf() = default;

    // The first entry added for its keys stays.
    void addEntry(int level, ZuSoundEntry* entry) override;
    ZuSoundEntry* getEntry(int level, const pf::Array* components) override;
    bool hasShapeAtLevel(int level) const override { return level == kLevel; }

private:
    pf::Ref<ZuSoundEntry> entry_;
    static void describe(pf::ClassBuilder<ZuSoundTreeLeaf>& c);
};
