#pragma once
// The presentation tests' world: a class registry with the presentation classes, a hand-moved
// animation clock, a resource folder of their own, and pixel probes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/clock.h"
#include "platform/graphics/image.h"
#include "platform/layers/layer.h"
#include "platform/runtime/runtime.h"
#include "tests/support/failures.h"
#include "tests/support/pixels.h"
#include "tests/support/scoped_folders.h"
#include "tests/support/screen_layer.h"
#include "tests/support/temp_folder.h"

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a PNG of one colour into the test's resource folder.
    void writeResourceImage(const std::string& name, float r, float g, float b);
    void advance(double seconds) { clock.advance(seconds); }
    double now() const { return clock.now(); }

    pf::ManualClock clock{50};
    TempFolder resourceFolder{"zu_presentation"};
    std::filesystem::path resources = resourceFolder.root();

private:
    BundleResourcesAt bundleResources_{resourceFolder.root()};
};

// The rows, from the top, in which some pixel's red is more than half on: ink on a black frame.
std::vector<int> rowsWithInk(const pf::Image& image);
// Runs of consecutive inked rows, as [first, last] pairs from the top.
std::vector<std::pair<int, int>> inkedBands(const pf::Image& image);
