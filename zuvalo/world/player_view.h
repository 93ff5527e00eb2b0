#pragma once
// What the game asks of its view: the player's context it shows. The game view lives in a library
// built on the world and implements this.

namespace pf {
class Object;
}  // namespace pf

class ZuPlayerView {
public:
    // The context shown, or none.
    virtual pf::Object* context() const = 0;

protected:
    ~ZuPlayerView() = default;
};
