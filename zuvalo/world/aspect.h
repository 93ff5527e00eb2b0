#pragma once
// The base of every aspect: one kind of property or behaviour of an item, in the item's chain.

#include "zuvalo/foundation/diff_coding.h"

class ZuItem;

class ZuAspect : public ZuDiffCoding {
    PF_OBJECT(ZuAspect, ZuDiffCoding)
public:
    ZuAspect() = default;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // Stamps the aspect with the current game time (0 with no game).
    virtual void sharedInit();
    void init() override;
    // Marks a change that observers must notice.
    void setDirty();
    virtual void didAddToItem(ZuItem* item);
    void removeFromItem();
    virtual void didBecomeActive() {}
    virtual void didBecomeInactive();
    // Whether the aspect holds what it makes when its item becomes active (a sprite's layer): a saved
    // game checks it against the items active in its last round.
    virtual bool holdsActiveState() const { return false; }
    virtual void tick(double) {}
    std::string description() const override;

    // The aspect's item; setting it joins that item's chain.
    ZuItem* nestedIn() const;
    void setNestedIn(ZuItem* item);

    double lastChange() const { return lastChange_; }
    ZuItem* item() const;
    void setItem(ZuItem* item);
    ZuAspect* next() const { return next_.get(); }
    void setNext(ZuAspect* next) { next_ = next; }

private:
    double lastChange_ = 0;
    pf::Weak<ZuItem> item_;
    pf::Ref<ZuAspect> next_;
    static void describe(pf::ClassBuilder<ZuAspect>& c);
};

// For an aspect that follows another: answers the aspect, and moves `seen` up to its change stamp, when it
// changed strictly after `seen`; otherwise none. Asked every round by the aspects that follow others.
inline ZuAspect* ifChangedFunc(ZuAspect* aspect, double& seen) {
    if (!aspect || !(aspect->lastChange() > seen)) return nullptr;
    seen = aspect->lastChange();
    return aspect;
}

// The identity tag printed in descriptions: the address divided by 16, modulo 4095.
unsigned zuIdentityTag(const void* object);
