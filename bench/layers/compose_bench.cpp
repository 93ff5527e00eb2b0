// Composing a 480 × 320 game frame: a room background and 60 sprite layers showing frames of a strip
// through contents rects, at varied opacity, each scaled for its depth and every tenth also turned,
// as the engine's sprites are. Beside it, the same frame with every layer's contents painted by cairo
// through a clip to its rectangle, as before (cairo samples scaled and turned images through its
// general path), and the same images painted straight with cairo. Target: under 0.7 ms a frame at
// scale 1 (Release).

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <vector>

#include "bench/side_by_side.h"
#include "platform/graphics/canvas.h"
#include "platform/layers/compositor.h"

namespace {

constexpr int kWidth = 480, kHeight = 320, kSprites = 60, kFrames = 4;
constexpr float kFrameWidth = 48, kFrameHeight = 64;

struct Scene {
    pf::Ref<pf::Image> background = pf::Image::create(kWidth, kHeight);
    pf::Ref<pf::Image> strip = pf::Image::create(static_cast<int>(kFrameWidth * kFrames), static_cast<int>(kFrameHeight));
    pf::Ref<pf::Layer> root = pf::make<pf::Layer>();
    std::vector<pf::Ref<pf::Layer>> sprites;

    Scene() {
        auto bg = pf::make<pf::Canvas>(*background);
        bg->setFillColor(*pf::Color::rgba(0.2f, 0.4f, 0.3f));
        bg->fillRect({{0, 0}, {kWidth, kHeight}});
        auto canvas = pf::make<pf::Canvas>(*strip);
        for (int f = 0; f < kFrames; ++f) {  // a figure with soft edges in each frame
            canvas->setFillColor(*pf::Color::rgba(0.2f * f, 0.5f, 1 - 0.2f * f, 0.9f));
            canvas->beginPath();
            canvas->addEllipseInRect({{f * kFrameWidth + 4, 4}, {kFrameWidth - 8, kFrameHeight - 8}});
            canvas->fillPath();
        }
        root->setAnchorPoint({0, 0});
        root->setBounds({{0, 0}, {kWidth, kHeight}});
        root->setContents(background);
        for (int i = 0; i < kSprites; ++i) {
            auto s = pf::make<pf::Layer>();
            s->setAnchorPoint({0.5f, 1});
            s->setBounds({{0, 0}, {kFrameWidth, kFrameHeight}});
            s->setPosition({20.0f + (i * 37) % (kWidth - 40), 70.0f + (i * 53) % (kHeight - 80)});
            s->setContents(strip);
            s->setContentsRect({{static_cast<float>(i % kFrames) / kFrames, 0}, {1.0f / kFrames, 1}});
            s->setOpacity(0.5f + 0.5f * (i % 5) / 4);
            float scale = 0.75f + 0.1f * (i % 6);
            float turn = i % 10 == 0 ? 0.05f * (i % 7 - 3) : 0;
            s->setTransform(pf::concat(pf::makeRotation(turn, 0, 0, -1), pf::makeScale(scale, scale)));
            root->addSublayer(s);
            sprites.push_back(s);
        }
    }
};

void composeFrame(benchmark::State& state) {
    Scene scene;
    pf::Compositor compositor(kWidth, kHeight, static_cast<float>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(compositor.render(*scene.root).data());
}

// The same frame with every layer's contents painted through cairo's clip, as before.
void composeFrameThroughCairo(benchmark::State& state) {
    Scene scene;
    pf::Compositor compositor(kWidth, kHeight, static_cast<float>(state.range(0)));
    compositor.setPaintsContentsThroughCairo(true);
    for (auto _ : state) benchmark::DoNotOptimize(compositor.render(*scene.root).data());
}

// The same painting with no tree to walk: matrices, cuts of the strip and alphas worked out once.
void paintStraightWithCairo(benchmark::State& state) {
    Scene scene;
    double scale = static_cast<double>(state.range(0));
    auto target = pf::Image::create(static_cast<int>(kWidth * scale), static_cast<int>(kHeight * scale));
    cairo_t* cr = cairo_create(target->surface());
    struct Sprite {
        cairo_matrix_t matrix;
        cairo_pattern_t* pattern;
        double alpha;
    };
    std::vector<Sprite> sprites;
    for (const auto& s : scene.sprites) {
        pf::Affine2D m = pf::concat(s->mapToSuperlayer(s->position(), s->transform()), pf::Affine2D{scale, 0, 0, scale, 0, 0});
        int frame = static_cast<int>(std::lround(s->contentsRect().minX() * kFrames));
        cairo_surface_t* cut = cairo_surface_create_for_rectangle(scene.strip->surface(), frame * kFrameWidth, 0,
                                                                  kFrameWidth, kFrameHeight);
        cairo_pattern_t* p = cairo_pattern_create_for_surface(cut);
        cairo_surface_destroy(cut);
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
        sprites.push_back({{m.a, m.b, m.c, m.d, m.tx, m.ty}, p, s->opacity()});
    }
    for (auto _ : state) {
        cairo_identity_matrix(cr);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, scene.background->surface(), 0, 0);
        cairo_paint(cr);
        for (const Sprite& s : sprites) {
            cairo_set_matrix(cr, &s.matrix);
            cairo_set_source(cr, s.pattern);
            cairo_save(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_rectangle(cr, 0, 0, kFrameWidth, kFrameHeight);
            cairo_clip(cr);
            cairo_paint_with_alpha(cr, s.alpha);
            cairo_restore(cr);
        }
        cairo_surface_flush(target->surface());
        benchmark::DoNotOptimize(target->data());
    }
    for (const Sprite& s : sprites) cairo_pattern_destroy(s.pattern);
    cairo_destroy(cr);
}

}  // namespace

BENCHMARK(composeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(composeFrameThroughCairo)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(paintStraightWithCairo)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return zu_bench::runSideBySide(argc, argv,
                                   {{"composeFrameThroughCairo/1", "composeFrame/1"},
                                    {"composeFrameThroughCairo/2", "composeFrame/2"}});
}
