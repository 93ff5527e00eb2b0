// Screenshots of the game as a player sees it: the menu, the first room, a speech bubble, the open
// satchel and the dialog panel, each reached by taps, shown on a real window on an X display (an
// Xvfb server when there is none) and compared with its reference in tests/corvenna01/screenshots/.
// The comparison is coarse, block by block, to catch a blank, black or broken frame, not to pin
// pixels.
//
// The references are made from the generated content; after a change of the pictures or the rooms:
//   ZU_WRITE_SCREENSHOTS=1 build/test/tests/corvenna01/test_corvenna01 --gtest_filter='Screenshots.*'
// writes them over the ones in tests/corvenna01/screenshots/; look at them before committing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/graphics/image.h"
#include "platform/runtime/color.h"
#include "platform/sdl/window.h"
#include "platform/ui/window.h"
#include "tests/corvenna01/playthrough_program.h"
#include "tests/sdl/leak_check.h"
#include "tests/sdl/virtual_display.h"

namespace {

namespace fs = std::filesystem;

// The frame is compared in blocks of this many points a side, by their mean colour.
constexpr int kBlock = 16;
// A block matches when no colour channel of its mean is further than this from the reference's.
constexpr double kChannelTolerance = 40;
// A frame matches when at most this share of its blocks do not.
constexpr double kMismatchedShare = 0.12;
// A frame whose block means spread less than this (a standard deviation of luminance) is blank.
constexpr double kLeastSpread = 12;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Mean colour of every block, row by row.
std::vector<Rgb> blockMeans(const pf::Image& image) {
    std::vector<Rgb> means;
    for (int by = 0; by < image.height(); by += kBlock)
        for (int bx = 0; bx < image.width(); bx += kBlock) {
            Rgb sum;
            int n = 0;
            for (int y = by; y < std::min(by + kBlock, image.height()); ++y)
                for (int x = bx; x < std::min(bx + kBlock, image.width()); ++x, ++n) {
                    const pf::Pixel p = image.pixel(x, y);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                }
            means.push_back({sum.r / n, sum.g / n, sum.b / n});
        }
    return means;
}

double luminanceSpread(const std::vector<Rgb>& means) {
    double sum = 0, squares = 0;
    for (const Rgb& m : means) {
        const double l = 0.2126 * m.r + 0.7152 * m.g + 0.0722 * m.b;
        sum += l;
        squares += l * l;
    }
    const double mean = sum / double(means.size());
    return std::sqrt(std::max(0.0, squares / double(means.size()) - mean * mean));
}

double mismatchedShare(const std::vector<Rgb>& shot, const std::vector<Rgb>& reference) {
    int mismatched = 0;
    for (std::size_t i = 0; i < shot.size(); ++i) {
        const Rgb& a = shot[i];
        const Rgb& b = reference[i];
        if (std::abs(a.r - b.r) > kChannelTolerance || std::abs(a.g - b.g) > kChannelTolerance ||
            std::abs(a.b - b.b) > kChannelTolerance)
            ++mismatched;
    }
    return double(mismatched) / double(shot.size());
}

// What is wrong with the frame against its reference: "" when nothing is.
std::string frameProblem(const pf::Image& shot, const pf::Image& reference) {
    if (shot.width() != reference.width() || shot.height() != reference.height())
        return pf::format("the frame is %dx%d, the reference %dx%d", shot.width(), shot.height(), reference.width(),
                          reference.height());
    const std::vector<Rgb> means = blockMeans(shot);
    if (luminanceSpread(means) <= kLeastSpread) return "a blank frame";
    const double share = mismatchedShare(means, blockMeans(reference));
    if (share > kMismatchedShare) return pf::format("%d%% of the blocks differ", int(share * 100));
    return "";
}

pf::Window* windowOf(pf::View* view) {
    while (view && view->superview()) view = view->superview();
    return pf::as<pf::Window>(view);
}

std::string referencePath(const std::string& scene) { return std::string(ZU_SCREENSHOTS_DIR) + "/" + scene + ".png"; }

struct Scene {
    const char* name;
    std::function<void(PlaythroughProgram&)> reach;
};

// Rounds until the condition holds, at most a minute of game time.
void roundsUntil(PlaythroughProgram& program, const std::function<bool()>& condition) {
    for (int i = 0; i < 30 * 60 && !condition(); ++i) program.round();
}

bool bubbleShown(PlaythroughProgram& program) {
    ZuContext* context = program.context();
    return context && context->textBubblesByItem() && context->textBubblesByItem()->count() > 0;
}

// The scenes in the order a player meets them, each reached from the one before.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"menu", [](PlaythroughProgram& p) { roundsUntil(p, [&] { return p.mainMenuIsOpen(); }); }},
        {"speech",
         [](PlaythroughProgram& p) {
             p.tapButton("New");
             roundsUntil(p, [&] { return bubbleShown(p); });
             for (int i = 0; i < 6; ++i) p.round();  // the bubble has faded in
         }},
        {"room",
         [](PlaythroughProgram& p) {
             ASSERT_TRUE(p.settle());
             roundsUntil(p, [&] { return !bubbleShown(p); });
         }},
        {"satchel",
         [](PlaythroughProgram& p) {
             p.tap({240, 312});  // the satchel's tab at the bottom of the screen
             ASSERT_TRUE(p.settle());
             ASSERT_EQ(p.state()["satchel"], "open");
         }},
        {"dialog",
         [](PlaythroughProgram& p) {
             p.tap({20, 20});  // a tap beside the open satchel closes it
             ASSERT_TRUE(p.settle());
             p.tap(p.onScreen({470, 305}));  // east along the hall, until Mira is in view
             ASSERT_TRUE(p.settle());
             p.tap(p.onScreen({560, 180}));  // Mira, the usher
             ASSERT_TRUE(p.settle());
             ASSERT_NE(p.state()["offered"], "-") << "no dialog panel";
         }},
    };
    return all;
}

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!display.available()) GTEST_SKIP() << "no X display and none could be started: " << display.reason();
        std::string pattern = (fs::temp_directory_path() / "zu_screenshots_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        documents = pattern;
        program = std::make_unique<PlaythroughProgram>(documents);
        pf::WindowOptions options;
        options.title = "Corvenna01 screenshots";
        screen = std::make_unique<pf::SdlWindow>(options);
        pf::test::keepLoadedLibrariesLoaded();
    }
    void TearDown() override {
        screen = nullptr;
        program = nullptr;
        if (!documents.empty()) fs::remove_all(documents);
    }

    // The frame the program shows now, put on the real window; none when the window does not show
    // it. It stays valid until the next frame.
    const pf::Image* shoot() {
        pf::Window* window = windowOf(program->controller().view());
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        const pf::Image& frame = window->render(1);
        screen->show(frame);
        screen->present();
        // A grid of the window's pixels, read back from the display.
        for (int y = 5; y < frame.height(); y += 40)
            for (int x = 5; x < frame.width(); x += 40) {
                const pf::Pixel p = frame.pixel(x, y);
                const uint32_t expected = 0xff000000u | (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b;
                if (screen->readPixel(x, y) != expected) {
                    ADD_FAILURE() << "the window does not show the frame at (" << x << ", " << y << ")";
                    return nullptr;
                }
            }
        return &frame;
    }

    pf::test::VirtualDisplay display;
    std::string documents;
    std::unique_ptr<PlaythroughProgram> program;
    std::unique_ptr<pf::SdlWindow> screen;
};

TEST_F(Screenshots, EachSceneLooksLikeItsReference) {
    const bool writing = std::getenv("ZU_WRITE_SCREENSHOTS") != nullptr;
    for (const Scene& scene : scenes()) {
        SCOPED_TRACE(scene.name);
        scene.reach(*program);
        if (HasFatalFailure()) return;
        const pf::Image* shot = shoot();
        ASSERT_TRUE(shot);
        std::string error;
        if (writing) {
            EXPECT_GT(luminanceSpread(blockMeans(*shot)), kLeastSpread) << "a blank frame";
            EXPECT_TRUE(shot->writePNG(referencePath(scene.name), error)) << error;
            continue;
        }
        pf::Ref<pf::Image> reference = pf::Image::readPNG(referencePath(scene.name), error);
        ASSERT_TRUE(reference) << error;
        if (const std::string problem = frameProblem(*shot, *reference); !problem.empty()) {
            const std::string actual = (fs::temp_directory_path() / ("corvenna01_" + std::string(scene.name) + ".png")).string();
            shot->writePNG(actual, error);
            ADD_FAILURE() << problem << " against " << referencePath(scene.name) << "; the frame is in " << actual;
        }
    }
}

// The comparison passes every reference and fails it spoiled: black, white, or with its lower half
// (where the satchel and the dialog panel show) white, as a panel whose rows lost their background.
TEST(ScreenshotComparison, TellsABrokenFrameFromAGoodOne) {
    struct Spoil {
        const char* name;
        pf::Rect area;  // as a share of the frame
        float grey;
    };
    const Spoil spoils[] = {{"black", {{0, 0}, {1, 1}}, 0}, {"white", {{0, 0}, {1, 1}}, 1}, {"lower half white", {{0, 0.5f}, {1, 0.5f}}, 1}};
    for (const Scene& scene : scenes()) {
        std::string error;
        pf::Ref<pf::Image> reference = pf::Image::readPNG(referencePath(scene.name), error);
        ASSERT_TRUE(reference) << error;
        EXPECT_EQ(frameProblem(*reference, *reference), "") << scene.name;
        for (const Spoil& spoil : spoils) {
            pf::Ref<pf::Image> spoiled = pf::Image::create(reference->width(), reference->height());
            pf::Canvas canvas(*spoiled);
            const float w = float(reference->width()), h = float(reference->height());
            canvas.drawImage(*reference, {{0, 0}, {w, h}});
            canvas.setFillColor(*pf::Color::rgba(spoil.grey, spoil.grey, spoil.grey));
            canvas.fillRect({{spoil.area.origin.x * w, spoil.area.origin.y * h}, {spoil.area.size.width * w, spoil.area.size.height * h}});
            EXPECT_NE(frameProblem(*spoiled, *reference), "") << scene.name << ", " << spoil.name;
        }
    }
}

}  // namespace
