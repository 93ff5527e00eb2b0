/*
 * Gives the layer tests their delegates and a coloured layer. Each describe binds a selector name
 * to a method, which is how a call by that name reaches the delegate.
 */
#include "tests/layers/support.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(FillingDelegate)
PF_DEFINE_CLASS(StopRecorder)
PF_DEFINE_CLASS(BottomUpTextDelegate)

void BottomUpTextDelegate::drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas) {
    pf::Rect b = layer->bounds();
    pf::Font font("Helvetica", size);
    pf::Size s = font.measure(text);
    canvas->setFillColor(*pf::Color::rgba(1, 1, 1));
    // The text is centred across by its measured width. Upwards it starts below the middle by size
    // / 3.3, about 12 for a size of 40, so that the capitals look centred. Only the size of the
    // bounds is used, not their origin.
    canvas->drawTextBottomUp(text, {b.size.width / 2 - s.width / 2, b.size.height / 2 - size / 3.3f}, font);
}

void BottomUpTextDelegate::describe(pf::ClassBuilder<BottomUpTextDelegate>& c) {
    c.op("drawLayer:inContext:", &BottomUpTextDelegate::drawLayerInContext);
}

void FillingDelegate::drawLayerInContext(pf::Layer* layer, pf::Canvas* canvas) {
    ++draws;
    canvas->setFillColor(*colour);
    canvas->fillRect(layer->bounds());
}

void FillingDelegate::describe(pf::ClassBuilder<FillingDelegate>& c) {
    c.op("drawLayer:inContext:", &FillingDelegate::drawLayerInContext);
}

void StopRecorder::describe(pf::ClassBuilder<StopRecorder>& c) {
    c.op("animationDidStop:finished:", &StopRecorder::animationDidStopFinished);
}

pf::Ref<pf::Layer> colouredLayer(pf::Rect frame, float r, float g, float b) {
    auto l = pf::make<pf::Layer>();
    l->setFrame(frame);
    l->setBackgroundColor(pf::Color::rgba(r, g, b));
    return l;
}
