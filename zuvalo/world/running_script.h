#pragma once
// What the game asks of a script it runs: a copy is activated once in a context, then ticked every
// round while the player stays in the room it started in, and aborted when the player leaves it. The
// scripts live in a library built on the world and implement this.

namespace pf {
class Object;
}  // namespace pf

class ZuRunningScript {
public:
    virtual void activateInContext(pf::Object* context) = 0;
    // The player's room when the copy was activated, or none.
    virtual pf::Object* activatedInRoom() const = 0;
    virtual void abort() = 0;
    virtual void tick(double time) = 0;
    // For a copy a save brought back: fails unless what it acts on is as a running copy leaves it.
    virtual void checkLoadedRun() = 0;

protected:
    ~ZuRunningScript() = default;
};
