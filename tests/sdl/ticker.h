#pragma once
// A display link's target for the tests: records the timestamps it was fired with.

#include <functional>
#include <vector>

#include "platform/foundation/display_link.h"
#include "platform/runtime/runtime.h"

namespace pf::test {

class Ticker : public Object {
    PF_OBJECT(Ticker, Object)
public:
    Ticker() = default;
    Ref<DisplayLink> link;
    std::vector<double> stamps;
    std::function<void()> onTick;

    void tick() {
        stamps.push_back(link->timestamp());
        if (onTick) onTick();
    }

private:
    static void describe(ClassBuilder<Ticker>& c) { c.op("tick", &Ticker::tick); }
};

}  // namespace pf::test
