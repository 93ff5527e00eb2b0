/*
 * Shows an animated picture on a layer. The image is a horizontal strip of equal frames, and a
 * contents rectangle in unit coordinates picks the one that shows. Attaching loads and masks the
 * strip and selects frame 0; after that, a time is turned into a frame and a tick moves the
 * rectangle there. The touch test reads the same stored rectangle, so it follows the frame last
 * selected.
 */
#include "zuvalo/sprites/bitmap.h"

#include <cmath>
#include <optional>

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "zuvalo/sprites/image_manager.h"

PF_DEFINE_CLASS(ZuBitmap)

namespace {

// The grey (red component) of the mask pixel under the point, rows counted from the top; none
// beyond the mask's pixels.
std::optional<std::uint8_t> GetPixelAlpha(const pf::Image& image, double x, double y) {
    // Negating the whole condition also refuses NaN, for which each comparison is false, before
    // the casts to int.
    if (!(x >= 0 && x < image.width() && y >= 0 && y < image.height())) return std::nullopt;
    return image.pixel(static_cast<int>(x), static_cast<int>(y)).r;
}

// Where the frame that a contents rectangle at `unitOrigin` shows begins in a strip `extent`
// pixels wide. The origin is frame / frames in single precision; taking the frame back from it
// keeps the column exact (frame 7 of 10 in a 10-pixel strip starts at 7, not at 6.9999999).
double frameStart(float unitOrigin, int frames, int extent) {
    // Only the frame number is rounded, not the column: frame 3 of 10 in a 25-pixel strip starts
    // at 3 * 25 / 10 = 7.5.
    return std::round(static_cast<double>(unitOrigin) * frames) * extent / frames;
}

}  // namespace

void ZuBitmap::init() {
    frames_ = 1;
    animationDuration_ = 1.0f;
}

void ZuBitmap::initWithStack(pf::MutableArray* stack) {
    init();
    // The defaults are set by now, so the owner receives a bitmap that already has a frame count
    // and a duration.
    if (pf::Object* owner = stack ? stack->lastObject() : nullptr) pf::setValueForKey(owner, this, "bitmap");
}

void ZuBitmap::setParserArgument(pf::Object* argument) { pf::setValueForKey(this, argument, "imagePath"); }

void ZuBitmap::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    for (auto [key, picture] : {std::pair{"imagePath", imagePath_.get()}, std::pair{"maskPath", maskPath_.get()}})
        if (picture && !ZuImageManager::shipsImageNamed(picture))
            pf::fail(pf::format("ZuBitmap: the saved \"%s\" %@ names no picture of the game's folder", key, picture));
}

// The caller owns the reported flag. ZuBitmap passes the same one when it attaches and when it
// tests a touch, so a mismatch is logged once for both.
bool zuMaskFitsStrip(const pf::Image& mask, const pf::Image& strip, const pf::String* imagePath,
                     const pf::String* maskPath, bool& reported) {
    if (mask.width() == strip.width() && mask.height() == strip.height()) return true;
    if (!reported) {
        reported = true;
        pf::log("Image '%@': its mask '%@' is %d x %d pixels, the strip %d x %d; the strip is shown and touched "
                "without the mask",
                imagePath, maskPath, mask.width(), mask.height(), strip.width(), strip.height());
    }
    return false;
}

// Gives none without a strip, the plain strip when the mask is missing or of another size, and
// otherwise a new image made from the two.
pf::Ref<pf::Image> zuMaskedStripImage(const pf::String* imagePath, const pf::String* maskPath, bool& reportedMismatch) {
    ZuImageManager& images = ZuImageManager::sharedInstance();
    pf::Ref<pf::Image> shown = images.createImageWithFilename(imagePath);
    pf::Ref<pf::Image> mask = images.createImageWithFilename(maskPath);
    if (shown && mask && zuMaskFitsStrip(*mask, *shown, imagePath, maskPath, reportedMismatch)) {
        if (!shown->hasAlpha()) pf::log("** WARNING ** Image '%@' has no alpha channel,  but is masked", imagePath);
        shown = pf::Image::withMask(*shown, *mask);
    }
    return shown;
}

void ZuBitmap::attachToLayer(pf::Layer* layer) {
    if (!layer) return;
    pf::Ref<pf::Image> shown = zuMaskedStripImage(imagePath_, maskPath_, reportedMaskMismatch_);
    const int frames = frameCount();
    contentsRect_ = {{0, 0}, {1.0f / frames, 1.0f}};
    layer->setDelegate(this);
    pf::Size size;
    // A strip of 200 x 50 pixels with 4 frames makes a 50 x 50 layer; without a strip the size
    // stays empty.
    if (shown) size = {static_cast<float>(shown->width()) / frames, static_cast<float>(shown->height())};
    layer->setBounds({{0, 0}, size});
    layer->setContents(shown);
    layer->setContentsRect(contentsRect_);
}

void ZuBitmap::detachFromLayer(pf::Layer* layer) {
    if (!layer) return;
    // From here on the layer no longer calls back into this bitmap.
    layer->setDelegate(nullptr);
    layer->setContents(nullptr);
}

void ZuBitmap::drawLayerInContext(pf::Layer*, pf::Canvas* canvas) {
    canvas->setStrokeColor(*pf::Color::named("gray"));
    canvas->setLineWidth(3);
    canvas->strokeRect(mainImageFrame());
}

pf::Size ZuBitmap::mainImageSize() const {
    pf::Ref<pf::Image> image = ZuImageManager::sharedInstance().createImageWithFilename(imagePath_);
    if (!image) return {};
    return {static_cast<float>(image->width() / frameCount()), static_cast<float>(image->height())};
}

pf::Rect ZuBitmap::mainImageFrame() const { return {{0, 0}, mainImageSize()}; }

int ZuBitmap::frameAfterTimeElapsed(double t) const {
    // Written this way, the test catches a NaN duration as well as zero and negative ones.
    if (!(animationDuration_ > 0)) return 0;
    // Only the fraction of a cycle counts. With 4 frames over 2 seconds, t = 5 gives 2.5 cycles,
    // phase 0.5 and frame 2; t = -0.5 gives -0.25, which becomes 0.75 and frame 3.
    double phase = std::fmod(t / animationDuration_, 1.0);
    if (!std::isfinite(phase)) return 0;
    if (phase < 0) phase += 1.0;  // a time before the start falls in the same repeating cycle
    const int frames = frameCount();
    const int frame = static_cast<int>(frames * phase);
    // Adding 1.0 to a tiny negative phase can round to exactly 1.0, which would give a frame one
    // past the last.
    return frame < frames ? frame : frames - 1;
}

void ZuBitmap::animationTickForFrame(int frame, pf::Layer* layer) {
    const float w = 1.0f / frameCount();
    // Stored even when there is no layer, since containsShapePoint works from it. Frame 3 of 4
    // starts at 0.75.
    contentsRect_ = {{frame * w, 0}, {w, 1.0f}};
    if (layer) layer->setContentsRect(contentsRect_);
}

bool ZuBitmap::maskFits(const pf::Image& mask, const pf::Image& strip) const {
    return zuMaskFitsStrip(mask, strip, imagePath_, maskPath_, reportedMaskMismatch_);
}

// Narrows the test from the frame's rectangle to a single mask pixel. Without a mask path the
// whole rectangle counts; with a mask that can't be loaded, no point does.
bool ZuBitmap::containsShapePoint(pf::Point p) const {
    if (!mainImageFrame().contains(p)) return false;
    if (!maskPath_) return true;
    ZuImageManager& images = ZuImageManager::sharedInstance();
    pf::Ref<pf::Image> mask = images.createImageWithFilename(maskPath_);
    if (!mask) return false;
    // The frame holds the point, so the strip is there.
    if (!maskFits(*mask, *images.createImageWithFilename(imagePath_))) return true;
    // The mask spans the whole strip, so the point is moved into the current frame: x = 12 in
    // frame 2 of 4, 200 pixels wide, reads column 112.
    const double x = p.x + frameStart(contentsRect_.origin.x, frameCount(), mask->width());
    const double y = p.y + static_cast<double>(contentsRect_.origin.y) * mask->height();
    std::optional<std::uint8_t> grey = GetPixelAlpha(*mask, x, y);
    // Only pure black counts as inside the shape; any lighter grey, or a point beyond the mask, is
    // a miss.
    return grey && *grey == 0;
}

void ZuBitmap::describe(pf::ClassBuilder<ZuBitmap>& c) {
    c.field("imagePath", &ZuBitmap::imagePath_)
        .field("maskPath", &ZuBitmap::maskPath_)
        .field("frames", &ZuBitmap::frames_)
        .field("animationDuration", &ZuBitmap::animationDuration_)
        .field("contentsRect", &ZuBitmap::contentsRect_)
        .op("init", &ZuBitmap::init)
        .op("initWithStack:", &ZuBitmap::initWithStack)
        .op("setParserArgument:", &ZuBitmap::setParserArgument)
        .op("attachToLayer:", &ZuBitmap::attachToLayer)
        .op("detachFromLayer:", &ZuBitmap::detachFromLayer)
        .op("drawLayer:inContext:", &ZuBitmap::drawLayerInContext)
        .op("mainImageSize", &ZuBitmap::mainImageSize)
        .op("mainImageFrame", &ZuBitmap::mainImageFrame)
        .op("frameAfterTimeElapsed:", &ZuBitmap::frameAfterTimeElapsed)
        .op("animationTickForFrame:onLayer:", &ZuBitmap::animationTickForFrame)
        .op("containsShapePoint:", &ZuBitmap::containsShapePoint);
}
