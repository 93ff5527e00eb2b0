/*
 * Registers the runner class, adds the built-in tests to it, and runs them on request.
 */
#include "zuvalo/selftest/register_selftest.h"

#include "platform/runtime/builder.h"
#include "zuvalo/selftest/polygon_test.h"
#include "zuvalo/selftest/puzzle_test.h"

void zuRegisterSelfTestClasses(pf::ClassRegistry& registry) {
    registry.add(ZuUnitTestController::staticClass(), false);
    zuAddPolygonTests();
    zuAddPuzzleTests();
}

pf::Ref<ZuUnitTestController> zuRunUnitTests(pf::View* host) {
    // Without a host this local view carries the table; it is held until the run is over.
    pf::Ref<pf::View> ownHost = host ? nullptr : pf::makeView<pf::View>({{0, 0}, {480, 320}});
    pf::Ref<ZuUnitTestController> runner = pf::make<ZuUnitTestController>();
    runner->init();
    runner->runUnitTests(host ? host : ownHost.get());
    return runner;
}
