#pragma once
// The self-test runner for programs: its class with the built-in tests, and a run without a window.

#include "platform/runtime/class.h"
#include "zuvalo/selftest/unit_test_controller.h"

// Registers ZuUnitTestController (not codable) and adds the built-in polygon, segment and puzzle tests.
void zuRegisterSelfTestClasses(pf::ClassRegistry& registry);

// Runs the built-in tests over the host view (none: a view of its own) and answers the runner, whose
// counts and rows tell the result. "kZuDidPassUnitTests" is posted as in runUnitTests.
pf::Ref<ZuUnitTestController> zuRunUnitTests(pf::View* host = nullptr);
