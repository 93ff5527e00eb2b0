#pragma once
// Whatever holds a running behaviour: the behaviour aspect, composite behaviours, the script
// behaviour. Both engine generations' owners answer it, each for its own behaviour and item classes.

class ZuActiveBehavior;
class ZuItem;

template <class ActiveBehavior, class Item>
class ZuBehaviorOwnerOf {
public:
    // The behaviour has finished; it stays valid until its own call returns.
    virtual void behaviorDidFinishSuccessful(ActiveBehavior* behavior, bool successful) = 0;
    // The item the behaviour acts on.
    virtual Item* itemForBehavior(ActiveBehavior* behavior) = 0;

protected:
    ~ZuBehaviorOwnerOf() = default;
};

using ZuBehaviorOwner = ZuBehaviorOwnerOf<ZuActiveBehavior, ZuItem>;
