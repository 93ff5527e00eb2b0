#pragma once
// Steps that show text: a speech bubble in the context's root layer for a while, the context's
// ribbon for a while (or until it is cleared), and the clearing of the ribbon. Texts are keys of
// the default localisation table.

#include "platform/graphics/geometry.h"
#include "platform/layers/layer.h"
#include "platform/runtime/color.h"
#include "zuvalo/steps/script_step_non_item.h"

class ZuScriptStepDisplayText final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepDisplayText, ZuScriptStepNonItem)
public:
    ZuScriptStepDisplayText() = default;

    pf::Ref<pf::Object> copy() const override;
    // The bubble is not saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    // A step of a running script shows its bubble again.
    void awakeFromCoder() override;

    // Shows the bubble and waits `duration` seconds.
    void activate() override;
    // Removes the bubble.
    void cleanup() override;
    void waitComplete(pf::Object*);
    // Makes the bubble and adds it to the context's root layer; needs a context.
    void createTextLayer();

    pf::String* textKey() const { return textKey_.get(); }
    void setTextKey(pf::String* key) { textKey_ = key; }
    pf::Point textPosition() const { return textPosition_; }
    void setTextPosition(pf::Point p) { textPosition_ = p; }
    pf::Color* textColor() const { return textColor_.get(); }
    void setTextColor(pf::Color* color) { textColor_ = color; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    pf::Layer* textLayer() const { return textLayer_.get(); }
    void setTextLayer(pf::Layer* layer) { textLayer_ = layer; }
    bool showBackground() const { return showBackground_; }
    void setShowBackground(bool show) { showBackground_ = show; }

private:
    pf::Ref<pf::String> textKey_;
    pf::Point textPosition_;
    pf::Ref<pf::Color> textColor_;
    double duration_ = 0;
    pf::Ref<pf::Layer> textLayer_;
    bool showBackground_ = false;
    static void describe(pf::ClassBuilder<ZuScriptStepDisplayText>& c);
};

class ZuScriptStepDisplayInRibbon final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepDisplayInRibbon, ZuScriptStepNonItem)
public:
    ZuScriptStepDisplayInRibbon() = default;

    pf::Ref<pf::Object> copy() const override;
    // Shows the text; with `finishImmediately` the step ends at once and the text stays.
    void activate() override;
    // Clears the ribbon.
    void cleanup() override;
    // Clears the ribbon and, without `finishImmediately`, reports the end.
    void waitComplete(pf::Object*);

    pf::String* textKey() const { return textKey_.get(); }
    void setTextKey(pf::String* key) { textKey_ = key; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    bool finishImmediately() const { return finishImmediately_; }
    void setFinishImmediately(bool finish) { finishImmediately_ = finish; }

private:
    pf::Ref<pf::String> textKey_;
    double duration_ = 0;
    bool finishImmediately_ = false;
    static void describe(pf::ClassBuilder<ZuScriptStepDisplayInRibbon>& c);
};

class ZuScriptStepClearRibbon final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepClearRibbon, ZuScriptStepNonItem)
public:
    ZuScriptStepClearRibbon() = default;

    void commit() override;
    void cleanup() override;
};
