#pragma once
// What scripts ask of the context they run in: skippable blocks raise and lower the skip overlay, and
// a picked dialog choice is announced about the player. The player's context lives in a library
// built on the scripts and implements this.

class ZuItem;

class ZuScriptContext {
public:
    // One activation per skippable block that runs; the overlay shows while any is active.
    virtual void activateSkippable() = 0;
    virtual void deactivateSkippable() = 0;
    // The player's item, or none.
    virtual ZuItem* player() const = 0;

protected:
    ~ZuScriptContext() = default;
};
