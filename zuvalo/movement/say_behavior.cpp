#include "zuvalo/movement/say_behavior.h"

#include <algorithm>

#include "gellwin/strings.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/movement/behavior_config.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuSayBehavior)
PF_DEFINE_CLASS(ZuActiveSayBehavior)

namespace {

ZuSpriteGroupByDegree* talkingGroup(ZuItem& item) {
    ZuItemState* state = item.State()->current();
    pf::Dictionary* groups = state ? state->spriteGroups() : nullptr;
    return groups ? pf::as<ZuSpriteGroupByDegree>(groups->objectForKey("talking")) : nullptr;
}

// The object, kept for as long as the answer is held; none when it is gone or is being destroyed
// itself (a weak link still reads an object whose count has reached 0 until its destruction ends,
// and retaining that one would delete it twice).
template <class T>
pf::Ref<T> keptUnlessDying(T* object) {
    return object && object->retainCount() > 0 ? pf::Ref<T>(object) : nullptr;
}

}  // namespace

void ZuSayBehavior::describe(pf::ClassBuilder<ZuSayBehavior>& c) {
    c.field("textKey", &ZuSayBehavior::textKey_)
        .field("localizedText", &ZuSayBehavior::localizedText_)
        .field("textColor", &ZuSayBehavior::textColor_)
        .field("duration", &ZuSayBehavior::duration_)
        .op("textKey", &ZuSayBehavior::textKey)
        .op("setTextKey:", &ZuSayBehavior::setTextKey)
        .op("localizedText", &ZuSayBehavior::localizedText)
        .op("setLocalizedText:", &ZuSayBehavior::setLocalizedText)
        .op("textColor", &ZuSayBehavior::textColor)
        .op("setTextColor:", &ZuSayBehavior::setTextColor)
        .op("duration", &ZuSayBehavior::duration)
        .op("setDuration:", &ZuSayBehavior::setDuration);
}

ZuActiveSayBehavior::~ZuActiveSayBehavior() {
    // An owner that is being destroyed itself cannot be asked, and nobody shows the line of an item
    // that is being destroyed; an item that lives on is kept for the call, whatever the end of its
    // line sets off.
    pf::Ref<ZuItem> speaking = keptUnlessDying(speaker_.get());
    if (!speaking)
        if (pf::Ref<pf::Object> holder = keptUnlessDying(owner())) speaking = keptUnlessDying(item());
    if (speaking) removeTextLayerOf(*speaking);
}

void ZuActiveSayBehavior::activate() {
    ZuActiveBehavior::activate();
    const auto& config = zuConfigOf<ZuSayBehavior>(*this);
    // A line with neither text nor key is spoken as an empty line.
    if (config.localizedText()) localizedText_ = config.localizedText();
    else localizedText_ = pf::str(config.textKey() ? zuLocalize(config.textKey()->str()) : std::string());
    double duration = config.duration();
    if (duration == 0) duration = std::max(1.0, 0.3 * static_cast<double>(gw::wordCount(localizedText_->str())));
    endTime_ = startTime() + duration;
    createTextLayer();
}

void ZuActiveSayBehavior::switchSprite() {
    ZuItem& item = zuItemOf(*this);
    ZuSpriteGroupByDegree* group = talkingGroup(item);
    if (!group) return;
    ZuSpriteAspect* sprite = ZuSpriteAspect::of(item);
    savedSprite_ = sprite->currentSprite();
    sprite->changeToSpriteWithNameScaleFactor(group->spriteNameForItemDegree(&item, zuPosition(item)->orientation()),
                                              1.0f);
}

void ZuActiveSayBehavior::createTextLayer() {
    ZuItem& item = zuItemOf(*this);
    speaker_ = &item;
    switchSprite();
    pf::Ref<pf::Color> color(zuConfigOf<ZuSayBehavior>(*this).textColor());
    if (!color)
        if (ZuChattyAspect* chatty = zuChatty(item)) color = chatty->textColor();
    if (!color) {
        // A broken contract, but one a description file or a save can bring about in the middle of play.
        pf::log("%@ needs a colour to talk, from the line or its chatty aspect; the line is shown in white", &item);
        color = pf::Color::rgba(1, 1, 1);
    }
    auto info = pf::MutableDictionary::make();
    info->setObjectForKey(localizedText_, kZuLocalizedSpeechTextKey);
    info->setObjectForKey(color, kZuSpeechColorKey);
    pf::NotificationCenter::defaultCenter().postNotification(kZuItemStartedSpeakingNotification, &item, info);
}

void ZuActiveSayBehavior::removeTextLayer() {
    ZuItem* speaking = item();
    if (!speaking) speaking = speaker_.get();
    if (speaking) removeTextLayerOf(*speaking);
}

void ZuActiveSayBehavior::removeTextLayerOf(ZuItem& item) {
    pf::NotificationCenter::defaultCenter().postNotification(kZuItemStoppedSpeakingNotification, &item);
    // Only a sprite aspect the item has: making one needs a running game, which a line ending with
    // its game (or a loaded line whose item shows no sprite) does not have.
    pf::Ref<ZuSprite> saved = std::exchange(savedSprite_, nullptr);
    if (auto* sprite = item.aspect<ZuSpriteAspect>(); saved && sprite)
        sprite->changeToSpriteWithNameScaleFactor(saved->name(), 1.0f);
}

void ZuActiveSayBehavior::tick(double time) {
    if (!(time > endTime_)) return;
    removeTextLayer();
    didFinishUnlessRepeat(true);
}

void ZuActiveSayBehavior::didDetachFrom(pf::Object* owner) {
    removeTextLayer();
    ZuActiveBehavior::didDetachFrom(owner);
}

void ZuActiveSayBehavior::describe(pf::ClassBuilder<ZuActiveSayBehavior>& c) {
    c.field("endTime", &ZuActiveSayBehavior::endTime_)
        .field("localizedText", &ZuActiveSayBehavior::localizedText_)
        .field("savedSprite", &ZuActiveSayBehavior::savedSprite_)
        .op("switchSprite", &ZuActiveSayBehavior::switchSprite)
        .op("createTextLayer", &ZuActiveSayBehavior::createTextLayer)
        .op("removeTextLayer", &ZuActiveSayBehavior::removeTextLayer)
        .op("endTime", &ZuActiveSayBehavior::endTime)
        .op("localizedText", &ZuActiveSayBehavior::localizedText)
        .op("savedSprite", &ZuActiveSayBehavior::savedSprite)
        .op("setSavedSprite:", &ZuActiveSayBehavior::setSavedSprite);
}
