/*
 * Sets up the state that presentation tests share and puts it back afterwards: the installed class
 * registry, the main run loop's clock and the image manager's images. The other helpers write a
 * plain image for a test to load and reduce a rendered one to the rows that hold ink.
 */
#include "tests/presentation/presentation_support.h"

#include "platform/foundation/foundation.h"
#include "platform/graphics/canvas.h"
#include "platform/layers/animation.h"
#include "platform/layers/register.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/register_presentation.h"
#include "zuvalo/sprites/image_manager.h"

namespace {

pf::ClassRegistry& presentationRegistry() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;  // lives as long as the test program
        pf::registerClasses(*r);
        pf::registerFoundationClasses(*r);
        pf::registerLayerClasses(*r);
        zuRegisterCodingClasses(*r);
        zuRegisterPresentationClasses(*r);
        return r;
    }();
    return *registry;
}

}  // namespace

void PresentationTest::SetUp() {
    pf::ClassRegistry::install(&presentationRegistry());
    // The run loop is given the fixture's own clock, so TearDown must detach it before the fixture
    // is destroyed.
    pf::RunLoop::main().setClock(&clock);
    ZuImageManager::sharedInstance().purgeImages();
}

void PresentationTest::TearDown() {
    pf::layers::tick(1e9);  // every queued animation end is told before the next test
    pf::RunLoop::main().setClock(nullptr);
    ZuImageManager::sharedInstance().purgeImages();
}

void PresentationTest::writeResourceImage(const std::string& name, float r, float g, float b) {
    pf::Ref<pf::Image> image = pf::Image::create(8, 8);
    auto canvas = pf::make<pf::Canvas>(*image);
    canvas->setFillColor(*pf::Color::rgba(r, g, b));
    canvas->fillRect({{0, 0}, {8, 8}});
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(image->writePNG((resources / name).string(), error)) << error;
}

std::vector<int> rowsWithInk(const pf::Image& image) {
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (pf::brightInRow(image, y) > 0) rows.push_back(y);
    return rows;
}

std::vector<std::pair<int, int>> inkedBands(const pf::Image& image) {
    std::vector<std::pair<int, int>> bands;
    // Rows come in ascending order, so looking at the last band is enough: rows 3, 4, 5 and 9 give
    // [3, 5] and [9, 9].
    for (int y : rowsWithInk(image)) {
        if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
        else bands.emplace_back(y, y);
    }
    return bands;
}
