#pragma once
// Whatever holds a running behaviour: the behaviour aspect, composite behaviours, the script behaviour.

class ZuActiveBehavior;
class ZuItem;

class ZuBehaviorOwner {
public:
    // The behaviour has finished; it stays valid until its own call returns.
    virtual void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) = 0;
    // The item the behaviour acts on.
    virtual ZuItem* itemForBehavior(ZuActiveBehavior* behavior) = 0;

protected:
    ~ZuBehaviorOwner() = default;
};
