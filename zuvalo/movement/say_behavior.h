#pragma once
// Speaking a line: for a time that follows from its words, the item shows its talking sprite and the
// line is announced, with its colour, through the notification centre; the player's view shows and
// removes the speech bubble on those notifications.

#include "zuvalo/behaviors/behavior.h"
#include "zuvalo/sprites/sprite.h"

class ZuSayBehavior final : public ZuBehavior {
    PF_OBJECT(ZuSayBehavior, ZuBehavior)
public:
    ZuSayBehavior() = default;

    // The key of the line in the localisation table.
    pf::String* textKey() const { return textKey_.get(); }
    void setTextKey(pf::String* key) { textKey_ = key; }
    // The line itself, already localised; it wins over the key.
    pf::String* localizedText() const { return localizedText_.get(); }
    void setLocalizedText(pf::String* text) { localizedText_ = text; }
    // None: the colour of the item's chatty aspect.
    pf::Color* textColor() const { return textColor_.get(); }
    void setTextColor(pf::Color* color) { textColor_ = color; }
    // Seconds; 0 means 0.3 s a word, at least 1 s.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }

private:
    pf::Ref<pf::String> textKey_;
    pf::Ref<pf::String> localizedText_;
    pf::Ref<pf::Color> textColor_;
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuSayBehavior>& c);
};

class ZuActiveSayBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveSayBehavior, ZuActiveBehavior)
public:
    ZuActiveSayBehavior() = default;
    // Removes the line of an item that is still alive.
    ~ZuActiveSayBehavior() override;

    // Takes the text and the end time and starts the line.
    void activate() override;
    // The "talking" sprite group of the item's current state, if it has one, picks the sprite for
    // the item's orientation; the sprite shown before is kept to be shown again.
    void switchSprite();
    // Posts the start of the line. A line without a colour is a broken contract.
    void createTextLayer();
    // Posts the end of the line and shows the sprite that was shown before it.
    void removeTextLayer();
    // Ends the line in the first round later than the end time.
    void tick(double time) override;
    void didDetachFrom(pf::Object* owner) override;

    double endTime() const { return endTime_; }
    pf::String* localizedText() const { return localizedText_.get(); }
    ZuSprite* savedSprite() const { return savedSprite_.get(); }
    void setSavedSprite(ZuSprite* sprite) { savedSprite_ = sprite; }

private:
    void removeTextLayerOf(ZuItem& item);

    double endTime_ = 0;
    pf::Ref<pf::String> localizedText_;
    pf::Ref<ZuSprite> savedSprite_;
    // The item the line was started on; not saved. The destructor reaches the item through it
    // rather than through an owner that may be going away itself.
    pf::Weak<ZuItem> speaker_;
    static void describe(pf::ClassBuilder<ZuActiveSayBehavior>& c);
};
