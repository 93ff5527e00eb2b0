/*
 * Shows one frame of a strip image by moving a window over it, and answers hit tests against the
 * pixels in that window. The layer is built on first use from the paths, frame count and grid
 * flag; after that an animation tick changes only the layer's contents rectangle. Hit tests read
 * that same rectangle back, so they follow the frame on show with no separate frame index to keep
 * in step. The grid is drawn by a delegate of its own on a sublayer.
 */
#include "apps/demo/engine/bitmap_sprite.h"

#include <cmath>

#include "apps/demo/engine/refusal.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/runtime/builder.h"
#include "zuvalo/sprites/bitmap.h"

namespace demo {

PF_DEFINE_CLASS(ZuBitmapSprite)
PF_DEFINE_CLASS(ZuPathGridLayerDelegate)

void ZuBitmapSprite::initWithName(pf::String* name) {
    ZuSprite::initWithName(name);
    frames_ = 1;
    animationDuration_ = 1.0f;
}

void ZuBitmapSprite::setFrames(int frames) {
    // The count divides the strip's width in layer() and the unit width in the animation tick, so
    // zero must not get in.
    zuRequirePositive(frames, "frames");
    frames_ = frames;
}

void ZuBitmapSprite::setAnimationDuration(float seconds) {
    zuRequirePositive(seconds, "animationDuration");
    animationDuration_ = seconds;
}

pf::Layer* ZuBitmapSprite::layer() {
    // Once built, the layer is returned as it is. New paths, a new frame count or a new grid flag
    // set after this point do not rebuild it, so set them before the first request.
    if (existingLayer()) return existingLayer();
    auto layer = pf::make<pf::Layer>();
    layer->setValueForKey(name(), "ZuName");
    pf::Ref<pf::Image> shown = zuMaskedStripImage(imagePath_, maskPath_, reportedMaskMismatch_);
    // The count is 0 in a sprite that has not been through initWithName; it is then shown as a
    // single frame.
    int frames = frames_ < 1 ? 1 : frames_;
    // A strip of 400 by 100 pixels with 4 frames gives bounds of 100 by 100 and a contents
    // rectangle 0.25 wide, which is the first frame at one point per pixel. With no image the
    // frame is empty.
    pf::Size frame = shown ? pf::Size{static_cast<float>(shown->width()) / frames, static_cast<float>(shown->height())}
                           : pf::Size{};
    layer->setAnchorPoint({0, 0});
    layer->setPosition({0, 0});
    layer->setDelegate(this);
    layer->setBounds({{0, 0}, frame});
    layer->setContents(shown);
    layer->setContentsRect({{0, 0}, {1.0f / frames, 1.0f}});
    if (drawGrid_) {
        auto grid = pf::make<pf::Layer>();
        grid->setAnchorPoint({0, 0});
        grid->setPosition({0, 0});
        grid->setBounds(layer->bounds());
        auto delegate = pf::make<ZuPathGridLayerDelegate>();
        grid->setDelegate(delegate);
        // The local reference ends with this block; the keyed value ties the delegate to the grid
        // layer it draws.
        grid->setValueForKey(delegate, "ZuGridLayerDelegate");
        grid->setNeedsDisplay();
        layer->addSublayer(grid);
    }
    setLayer(layer);
    return layer;
}

pf::Size ZuBitmapSprite::size() {
    pf::Image* image = layer()->contents();
    return image ? pf::Size{static_cast<float>(image->width()), static_cast<float>(image->height())} : pf::Size{};
}

pf::Rect ZuBitmapSprite::contentBounds() { return layer()->bounds(); }

bool ZuBitmapSprite::containsOpaquePoint(pf::Point p) {
    pf::Layer* own = layer();
    pf::Image* image = own->contents();
    if (!image) return false;
    float W = static_cast<float>(image->width()), H = static_cast<float>(image->height());
    pf::Rect c = own->contentsRect();
    // The contents rectangle is in fractions of the image, so it is scaled to pixels. For the
    // third of 4 frames in a 400 by 100 strip it starts at 0.5, which gives pixels 200 to 300.
    pf::Rect shown{{c.origin.x * W, c.origin.y * H}, {c.size.width * W, c.size.height * H}};
    // Without a superlayer the point is taken as already being in the layer's own coordinates.
    pf::Point in = own->superlayer() ? own->convertPointFromLayer(p, own->superlayer()) : p;
    // Shifts the point from the frame into the strip: with the window at 200, the point (30, 40)
    // reads pixel (230, 40), while (120, 40) lands at 320, outside the window, and misses instead
    // of hitting the next frame.
    pf::Point at{in.x + shown.origin.x, in.y + shown.origin.y};
    if (!shown.contains(at)) return false;
    return image->pixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))).a > 0;
}

bool ZuBitmapSprite::containsOpaqueLineFromTo(pf::Point from, pf::Point to) {
    // One sample per pixel of length, so no pixel along the way is skipped.
    double dx = to.x - from.x, dy = to.y - from.y;
    // The longer axis sets the count: from (0, 0) to (3, 1) there are 3 steps and 4 samples. A
    // segment of no length has 0 steps and tests its one point.
    int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= steps; ++i) {
        double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
        if (!containsOpaquePoint({static_cast<float>(from.x + dx * t), static_cast<float>(from.y + dy * t)}))
            return false;
    }
    return true;
}

void ZuBitmapSprite::animationTickAfterTimeElapsed(double t) {
    if (frames_ < 1 || animationDuration_ <= 0) return;
    // Only the fraction of the current pass counts, so the animation loops. With 4 frames over 2
    // seconds, t = 2.5 gives 1.25 passes, the fraction 0.25 and index 1, and the window moves to
    // 0.25.
    double a = t / animationDuration_;
    int index = static_cast<int>(frames_ * std::fmod(a, 1.0));
    float w = 1.0f / static_cast<float>(frames_);
    layer()->setContentsRect({{index * w, 0}, {w, 1.0f}});
}

void ZuBitmapSprite::displayLayer(pf::Layer*) { pf::log("displayLayer:"); }

void ZuBitmapSprite::describe(pf::ClassBuilder<ZuBitmapSprite>& c) {
    c.field("imagePath", &ZuBitmapSprite::imagePath_)
        .field("maskPath", &ZuBitmapSprite::maskPath_)
        .field("frames", &ZuBitmapSprite::frames_)
        .field("animationDuration", &ZuBitmapSprite::animationDuration_)
        .field("drawGrid", &ZuBitmapSprite::drawGrid_)
        .op("size", &ZuBitmapSprite::size)
        .op("displayLayer:", &ZuBitmapSprite::displayLayer)
        .op("imagePath", &ZuBitmapSprite::imagePath)
        .op("setImagePath:", &ZuBitmapSprite::setImagePath)
        .op("maskPath", &ZuBitmapSprite::maskPath)
        .op("setMaskPath:", &ZuBitmapSprite::setMaskPath)
        .op("frames", &ZuBitmapSprite::frames)
        .op("setFrames:", &ZuBitmapSprite::setFrames)
        .op("animationDuration", &ZuBitmapSprite::animationDuration)
        .op("setAnimationDuration:", &ZuBitmapSprite::setAnimationDuration)
        .op("drawGrid", &ZuBitmapSprite::drawGrid)
        .op("setDrawGrid:", &ZuBitmapSprite::setDrawGrid);
}

void ZuPathGridLayerDelegate::drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas) {
    if (!layer || !canvas) return;
    pf::Font font("Helvetica", 12);
    pf::Ref<pf::Color> black = pf::Color::named("black");
    canvas->setFillColor(*black);
    canvas->setStrokeColor(*black);
    canvas->setLineWidth(3.0f);
    pf::Size size = layer->bounds().size;
    int n = 0;
    // Lines start at 0 and stop short of the far edge: a width of 100 gets lines at 0, 30, 60 and
    // 90, numbered 0 to 3. Each number sits 15 points past its line.
    for (float x = 0; x < size.width; x += kSpacing, ++n) {
        canvas->beginPath();
        canvas->moveTo({x, 0});
        canvas->lineTo({x, size.height});
        canvas->strokePath();
        canvas->drawText(pf::format("%d", n), {x + 15, 15}, font);
    }
    // Rows are numbered from 0 again, apart from the columns.
    n = 0;
    for (float y = 0; y < size.height; y += kSpacing, ++n) {
        canvas->beginPath();
        canvas->moveTo({0, y});
        canvas->lineTo({size.width, y});
        canvas->strokePath();
        canvas->drawText(pf::format("%d", n), {15, y + 15}, font);
    }
}

void ZuPathGridLayerDelegate::describe(pf::ClassBuilder<ZuPathGridLayerDelegate>& c) {
    c.op("drawLayer:inContext:", &ZuPathGridLayerDelegate::drawLayerInContext);
}

}  // namespace demo
