/*
 * Files sound entries by their keys, one level per key, and finds the best match for a query.
 * Adding walks down a single path and makes missing children on the way; a lookup follows both the
 * literal and the wildcard child and compares their results on the way back up. Nodes don't store
 * their level: it is passed along and raised by one per step, so a walk must begin with 0 at the
 * root.
 */
#include "zuvalo/sound/sound_tree.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuSoundTree)
PF_DEFINE_CLASS(ZuSoundTreeBranch)
PF_DEFINE_CLASS(ZuSoundTreeLeaf)

void ZuSoundTree::addEntry(int, ZuSoundEntry*) { ZU_ABSTRACT(); }
ZuSoundEntry* ZuSoundTree::getEntry(int, const pf::Array*) { ZU_ABSTRACT(); }

void ZuSoundTree::describe(pf::ClassBuilder<ZuSoundTree>& c) {
    c.op("addEntry:entry:", &ZuSoundTree::addEntry)
        .fn("getEntry:components:",
            [](ZuSoundTree& t, int level, pf::Array* components) { return t.getEntry(level, components); });
}

void ZuSoundTreeBranch::init() {
    specified_ = pf::MutableDictionary::make();
    star_ = nullptr;
}

pf::Ref<ZuSoundTree> ZuSoundTreeBranch::makeNextLevel(int level) {
    if (level <= 3) {
        auto branch = pf::make<ZuSoundTreeBranch>();
        branch->init();
        return branch;
    }
    return pf::make<ZuSoundTreeLeaf>();
}

void ZuSoundTreeBranch::addEntry(int level, ZuSoundEntry* entry) {
    ZU_ASSERT(entry, "No entry to add to the sound table");
    pf::String* key = entry->componentAt(level);
    pf::Ref<ZuSoundTree> child;
    if (key->str() == kZuSoundWildcard) {
        if (!star_) star_ = makeNextLevel(level);
        child = star_;
    } else {
        if (!specified_) specified_ = pf::MutableDictionary::make();
        child = pf::as<ZuSoundTree>(specified_->objectForKey(key));
        if (!child) {
            child = makeNextLevel(level);
            specified_->setObjectForKey(child, key);
        }
    }
    child->addEntry(level + 1, entry);
}

ZuSoundEntry* ZuSoundTreeBranch::getEntry(int level, const pf::Array* components) {
    ZU_ASSERT(components && static_cast<std::size_t>(level) < components->count(),
              "A sound query needs a key at level %d", level);
    // Both sides are searched to the end, because the better entry can sit under either. For room
    // "cave", an entry with only that key literal has 4 wildcards, while one with a wildcard room
    // but literal area and item has 3 and wins.
    ZuSoundEntry* starred = star_ ? star_->getEntry(level + 1, components) : nullptr;
    auto* literal = specified_ ? pf::as<ZuSoundTree>(specified_->objectForKey(components->objectAtIndex(level)))
                               : nullptr;
    ZuSoundEntry* specific = literal ? literal->getEntry(level + 1, components) : nullptr;
    if (!specific) return starred;
    if (!starred) return specific;
    // Asking the literal side's entry makes it win a tie.
    return specific->pickPreferable(starred);
}

bool ZuSoundTreeBranch::hasShapeAtLevel(int level) const {
    // This bound also ends the recursion: in a saved tree that loops back on itself, a branch
    // turns up at level 5 and is refused.
    if (level >= ZuSoundTreeLeaf::kLevel) return false;
    if (star_ && !star_->hasShapeAtLevel(level + 1)) return false;
    if (specified_)
        for (const auto& [key, child] : *specified_) {
            auto* tree = pf::as<ZuSoundTree>(child.get());
            if (!tree || !tree->hasShapeAtLevel(level + 1)) return false;
        }
    return true;
}

void ZuSoundTreeBranch::describe(pf::ClassBuilder<ZuSoundTreeBranch>& c) {
    c.field("specified", &ZuSoundTreeBranch::specified_)
        .field("star", &ZuSoundTreeBranch::star_)
        .op("init", &ZuSoundTreeBranch::init)
        .classOp("makeNextLevel:", [](const pf::Class&, int level) { return makeNextLevel(level); });
}

void ZuSoundTreeLeaf::addEntry(int level, ZuSoundEntry* entry) {
    ZU_ASSERT(level == kLevel, "Index is %d not %d", level, kLevel);
    // Entries that reach the same leaf share all five keys and so have equally many wildcards;
    // pickPreferable then keeps the earlier one.
    entry_ = entry_ ? pf::Ref<ZuSoundEntry>(entry_->pickPreferable(entry)) : pf::Ref<ZuSoundEntry>(entry);
}

ZuSoundEntry* ZuSoundTreeLeaf::getEntry(int level, const pf::Array*) {
    ZU_ASSERT(level == kLevel, "Index is %d not %d", level, kLevel);
    return entry_.get();
}

void ZuSoundTreeLeaf::describe(pf::ClassBuilder<ZuSoundTreeLeaf>& c) { c.field("entry", &ZuSoundTreeLeaf::entry_); }
