/*
 * Gives an item its picture: a set of named sprites, one of them current, and a layer the current
 * one is attached to. The layer is made on activation or loading and dropped on deactivation. Each
 * round moves it to the item's position, rebuilds its sublayers when the item's own container has
 * changed, then picks the animation frame from the game time and plays that frame's sound. The
 * geometry queries start from the current sprite's shape and convert between this layer and the
 * one the caller names, so they depend on which sprite is current.
 */
#include "zuvalo/aspects/sprite_aspect.h"

#include "platform/foundation/notification_center.h"
#include "platform/graphics/transform.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/scaled_aspect.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/foundation/coder_extensions.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/sound_table.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuSpriteAspect)

namespace {

// Two names are the same sprite only when both are given and equal.
bool sameName(const pf::String* a, const pf::String* b) { return a && b && a->isEqual(b); }

// Without a game the time is 0, so a sprite can still be changed then.
double gameTimeNow() {
    ZuGame* game = ZuGame::game();
    return game ? game->currentTime() : 0;
}

}  // namespace

// The cast is not checked at run time and relies on the item's Sprite() being of this class.
ZuSpriteAspect* ZuSpriteAspect::of(ZuItem& item) { return static_cast<ZuSpriteAspect*>(item.Sprite()); }

pf::Layer* zuSpriteLayer(ZuItem& item) { return ZuSpriteAspect::of(item)->layer(); }

void ZuSpriteAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    // The layer is left out because encodeWithCoder writes its properties one by one. The sprites
    // are left out too, so after loading they have to be filed again before the current name finds
    // one.
    for (const char* key : {"layer", "PositionObserved", "containerObserved", "containedObserved", "sprites"})
        keys->removeObject(pf::str(key));
}

void ZuSpriteAspect::init() {
    ZuAspect::init();
    reinit();
}

// Shared by init and initWithCoder, as the dictionary is not saved. Calling it later drops the
// sprites filed so far.
void ZuSpriteAspect::reinit() { sprites_ = pf::MutableDictionary::make(); }

void ZuSpriteAspect::encodeWithCoder(pf::Coder& coder) const {
    ZuAspect::encodeWithCoder(coder);
    // Written even without a layer, so that initWithCoder knows whether the layer keys follow.
    coder.encodeBool(layer_ != nullptr, "layerExists");
    if (!layer_) return;
    coder.encodeObject(layer_->valueForKey("ZuName"), "layerName");
    coder.encodePoint(layer_->position(), "layerPosition");
    coder.encodeRect(layer_->contentsRect(), "layerContentsRect");
    ZuEncodeCATransform3D(coder, layer_->transform(), "layerTransform");
    coder.encodeFloat(layer_->opacity(), "layerOpacity");
}

void ZuSpriteAspect::initWithCoder(pf::Coder& coder) {
    ZuAspect::initWithCoder(coder);
    // The current sprite cannot be found from here until sprites are filed again, so attaching it
    // is left to awakeFromCoder.
    reinit();
    if (!coder.decodeBool("layerExists")) return;
    // The keys and their types must match those in encodeWithCoder.
    layer_ = pf::make<pf::Layer>();
    layer_->setValueForKey(ZuDecodeObjectOfClass<pf::String>(coder, "layerName"), "ZuName");
    layer_->setPosition(coder.decodePoint("layerPosition"));
    layer_->setContentsRect(coder.decodeRect("layerContentsRect"));
    layer_->setTransform(ZuDecodeCATransform3D(coder, "layerTransform"));
    layer_->setOpacity(coder.decodeFloat("layerOpacity"));
}

void ZuSpriteAspect::awakeFromCoder() {
    ZuAspect::awakeFromCoder();
    // Attaches only if a sprite with the saved name has been filed by now. The restored layer
    // otherwise stays without one.
    if (ZuSprite* sprite = currentSprite(); sprite && layer_) sprite->attachToLayer(layer_);
}

void ZuSpriteAspect::didBecomeActive() {
    ZU_ASSERT(!layer_, "Became active but already had a layer");
    layer_ = pf::make<pf::Layer>();
    ZuItem* owner = item();
    layer_->setValueForKey(pf::str(owner ? owner->description() : description()), "ZuName");
    if (ZuSprite* sprite = currentSprite()) sprite->attachToLayer(layer_);
    // The new layer has neither position nor sublayers yet. Clearing both stamps makes the next
    // round set them even if the item and its container have not changed since.
    PositionObserved_ = 0;
    containerObserved_ = 0;
}

void ZuSpriteAspect::didBecomeInactive() {
    if (layer_) {
        // Done while the name is still set, because currentSprite looks the sprite up by it.
        if (ZuSprite* sprite = currentSprite()) sprite->detachFromLayer(layer_);
        layer_->removeFromSuperlayer();
    }
    layer_ = nullptr;
    // With the name cleared, asking for the same sprite after the next activation counts as a
    // change and attaches it to the new layer.
    currentSpriteName_ = nullptr;
}

void ZuSpriteAspect::tick(double time) {
    pf::Ref<ZuItem> owner(item());
    if (!owner) return;
    ZuPositionAspect* position = zuPosition(*owner);
    // The stamp advances even without a layer. Nothing is lost by that, since didBecomeActive
    // clears it when it makes one.
    if (ifChangedFunc(position, PositionObserved_) && layer_) layer_->setPosition(position->point());
    followContainer();

    ZuSprite* sprite = currentSprite();
    if (!sprite) return;
    // Here scaleFactor_ is the playback speed, not the size of the picture. With a start at 10, a
    // time of 12 and a factor of 1.5, the sprite is asked for its frame after 3 seconds.
    int frame = sprite->frameAfterTimeElapsed((time - startTime_) * scaleFactor_);
    sprite->animationTickForFrame(frame, layer_);
    playSoundForFrame(frame);
}

void ZuSpriteAspect::followContainer() {
    // This is the container the item itself is, not the one it lies in. The item is not tested for
    // null, so call this only where tick has found an owner.
    ZuContainerAspect* container = zuContainer(*item());
    if (!ifChangedFunc(container, containerObserved_)) return;
    // Collected aside first, so that giving up halfway leaves the present sublayers untouched.
    std::vector<pf::Ref<pf::Layer>> layers;
    pf::Ref<pf::Array> items = container->containedItems();
    for (const pf::Ref<pf::Object>& entry : items->items()) {
        auto* contained = pf::as<ZuItem>(entry.get());
        pf::Layer* layer = contained ? zuSpriteLayer(*contained) : nullptr;
        if (!layer) {
            containerObserved_ = 0;  // an item is not shown yet: try again next round
            return;
        }
        layers.emplace_back(layer);
    }
    // Replaces the sublayers as a whole, in the order of the item list. For a room that is the
    // depth order kept by ZuRoomAspect::sortByDepth.
    if (layer_) layer_->setSublayers(layers);
}

ZuSprite* ZuSpriteAspect::currentSprite() const { return spriteWithName(currentSpriteName_); }

ZuSprite* ZuSpriteAspect::spriteWithName(pf::String* name) const {
    if (!name || !sprites_) return nullptr;
    // An unknown name and an object that is not a ZuSprite both give null, which the callers treat
    // as showing nothing.
    return pf::as<ZuSprite>(sprites_->objectForKey(name));
}

void ZuSpriteAspect::addSprite(ZuSprite* sprite) {
    ZU_ASSERT(sprite && sprite->name(), "%@: a sprite needs a name to be filed, not %@", this, sprite);
    if (!sprites_) reinit();
    // Filed under the sprite's own name, so a second sprite with that name takes the place of the
    // first.
    sprites_->setObjectForKey(sprite, sprite->name());
}

void ZuSpriteAspect::changeToSpriteWithNameScaleFactor(pf::String* name, float scaleFactor) {
    // Asking for the sprite already shown changes only the speed and lets the animation run on. A
    // null name never counts as the same, so it takes this branch each time and leaves no current
    // sprite.
    if (!sameName(name, currentSpriteName_)) {
        // The old sprite must be detached before the name changes, as currentSprite would then
        // already find the new one.
        if (ZuSprite* old = currentSprite(); old && layer_) old->detachFromLayer(layer_);
        currentSpriteName_ = name;
        if (ZuSprite* shown = currentSprite(); shown && layer_) shown->attachToLayer(layer_);
        startTime_ = gameTimeNow();
        lastWalkableArea_ = nullptr;
        // A null list makes playSoundForFrame look the sounds up again, which is needed because
        // they depend on the sprite's name.
        sounds_ = nullptr;
    }
    scaleFactor_ = scaleFactor;
}

void ZuSpriteAspect::setScaleRotation(float scale, float rotation) {
    if (!layer_) return;
    // The angle is in degrees. The axis points along negative z, so a positive angle turns the
    // opposite way to a turn about positive z. The width and height share one scale, so scaling
    // and turning give the same result in either order.
    pf::Transform3D turn = pf::makeRotation(ZuDegreesToRadians(rotation), 0, 0, -1);
    // Replaces the whole transform, so repeated calls do not add up.
    layer_->setTransform(pf::concat(pf::makeScale(scale, scale, 1), turn));
}

void ZuSpriteAspect::changeToOpacity(float opacity) {
    if (layer_) layer_->setOpacity(opacity);
}

pf::Rect ZuSpriteAspect::frameInItemLayer() const {
    ZuSprite* sprite = currentSprite();
    return sprite ? sprite->shapeFrame() : pf::Rect{};
}

pf::Rect ZuSpriteAspect::frameInLayer(const pf::Layer* layer) const {
    if (!layer) return {};
    return layer->convertRectFromLayer(frameInItemLayer(), layer_);
}

float ZuSpriteAspect::collisionRadiusInLayer(const pf::Layer* layer) const {
    if (!layer) return 0;
    // Carries the centre and one point on the rim into the target layer and measures between them,
    // so the radius follows the layer's scale and is not altered by its rotation. With r = 20 and
    // a layer shown at half size, the points land 10 apart and the radius is 10.
    float r = ZuSmallInscribingCircle(frameInItemLayer()).radius;
    pf::Point centre = layer->convertPointFromLayer({0, 0}, layer_);
    pf::Point rim = layer->convertPointFromLayer({r, 0}, layer_);
    return static_cast<float>(ZuGetDistance(centre, rim));
}

ZuCircle ZuSpriteAspect::collisionCircleInLayer(const pf::Layer* layer) const {
    // Only the centre comes from the converted frame. A frame from (100, 50) to (140, 90) gives
    // (120, 70).
    pf::Rect frame = frameInLayer(layer);
    return {{frame.midX(), frame.midY()}, collisionRadiusInLayer(layer)};
}

bool ZuSpriteAspect::containsPointInLayer(pf::Point p, const pf::Layer* layer) const {
    ZuSprite* sprite = currentSprite();
    if (!sprite) return false;
    // The point is brought into this aspect's own layer, where the sprite's shape is defined.
    // Without a layer it is taken as already being there.
    pf::Point local = layer_ ? layer_->convertPointFromLayer(p, layer) : p;
    return sprite->containsSpritePoint(local);
}

float ZuSpriteAspect::pixelsMovedPerSecond() const {
    ZuSprite* sprite = currentSprite();
    // The speed falls back to 50 while no sprite is shown.
    return sprite ? sprite->pixelsMovedPerSecond() : 50.0f;
}

float ZuSpriteAspect::zOrderingYOffset() const {
    ZuSprite* sprite = currentSprite();
    return sprite ? sprite->zOrderingYOffset() : 0.0f;
}

void ZuSpriteAspect::addPositivePolygonsToNegativePolygonsToTransformedBy(pf::MutableArray& positives,
                                                                         pf::MutableArray* negatives,
                                                                         const ZuPointTransformer& transformer) const {
    // An item showing no sprite adds nothing, so a walkable area in that state gives the room's
    // path finder no ground.
    if (ZuSprite* sprite = currentSprite())
        sprite->addPositivePolygonsToNegativePolygonsToTransformedBy(positives, negatives, transformer);
}

pf::Ref<pf::Array> ZuSpriteAspect::lookUpSounds(const ZuContainerAspect& container, ZuWalkableAreaAspect* area) const {
    ZuGame* game = ZuGame::game();
    // No game, no store and a store that is not a ZuSoundTable all lead to null, which the caller
    // turns into an empty list.
    auto* store = game ? dynamic_cast<ZuSoundTable*>(game->soundStore()) : nullptr;
    if (!store) return nullptr;
    ZuItem* owner = item();
    ZuItemState* state = owner->State()->current();
    ZuSprite* sprite = currentSprite();
    // The table refuses a query without these keys; an item without them simply makes no sound.
    if (!container.soundKey() || !owner->name() || !state || !state->soundKey() || !sprite || !sprite->name())
        return nullptr;
    // The area's key is the only one that may be null, as an item need not stand on a walkable
    // area.
    return pf::Ref<pf::Array>(store->getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(
        container.soundKey(), area ? area->soundKey() : nullptr, owner->name(), state->soundKey(), sprite->name()));
}

void ZuSpriteAspect::playSoundForFrame(int frame) {
    pf::Ref<ZuItem> owner(item());
    if (!owner) return;
    ZuContainedAspect* contained = zuContained(*owner);
    // The container and the area are held here so that they outlast whatever the observers of the
    // notification do.
    pf::Ref<ZuContainerAspect> container(contained ? contained->container() : nullptr);
    ZuScaledAspect* scaled = owner->aspect<ZuScaledAspect>();
    pf::Ref<ZuWalkableAreaAspect> area(scaled ? scaled->currentWalkableArea() : nullptr);

    // Tested outside the condition below, so the stamp advances even when another reason already
    // calls for a new lookup.
    bool carried = ifChangedFunc(contained, containedObserved_) != nullptr;
    // The sounds depend on the container, the area and the sprite. The first two are compared
    // here, and a sprite change shows as a null list.
    if (carried || area.get() != lastWalkableArea_.get() || !sounds_) {
        // An item the table has nothing for keeps an empty list, so it is not asked again every round.
        if (container) {
            sounds_ = lookUpSounds(*container, area);
            if (!sounds_) sounds_ = pf::Array::withVector({});
        }
        lastWalkableArea_ = area;
        // No valid frame is -1, so the present frame counts as new and its sound is heard in the
        // new surroundings.
        lastFrame_ = -1;
    }

    // A list looked up in an earlier container stays silent while the item is in none.
    const bool comesUp = frame != lastFrame_ && frame >= 0;
    // The list is indexed by frame, so a list of 4 covers frames 0 to 3 and later frames are
    // silent. A frame sounds when it comes up, not while it lasts: rounds showing 0, 0, 1, 1 play
    // entry 0 once and entry 1 once.
    if (container && sounds_ && comesUp && static_cast<std::size_t>(frame) < sounds_->count()) {
        pf::Object* sound = sounds_->objectAtIndex(static_cast<std::size_t>(frame));
        // A null entry stands for a frame without a sound and keeps the later entries at their
        // index.
        if (!pf::isNull(sound)) {
            auto info = pf::MutableDictionary::make();
            info->setObjectForKey(sound, kZuSoundKey);
            // Posted in the name of the container's sound item, which for a room is the room's own
            // item, and not in that of the item making the sound.
            pf::NotificationCenter::defaultCenter().postNotification(kZuSoundOccurredNotification,
                                                                     container->soundItem(), info);
        }
    }
    // Stored even when nothing was played, so a looping animation sounds again each time it comes
    // back to a frame.
    lastFrame_ = frame;
}

void ZuSpriteAspect::describe(pf::ClassBuilder<ZuSpriteAspect>& c) {
    // The keys of the unsaved fields must stay spelled as in adjustEncodeKeyList, which removes
    // them by name.
    c.field("layer", &ZuSpriteAspect::layer_)
        .field("PositionObserved", &ZuSpriteAspect::PositionObserved_)
        .field("containerObserved", &ZuSpriteAspect::containerObserved_)
        .field("containedObserved", &ZuSpriteAspect::containedObserved_)
        .field("sounds", &ZuSpriteAspect::sounds_)
        .field("lastWalkableArea", &ZuSpriteAspect::lastWalkableArea_)
        .field("lastFrame", &ZuSpriteAspect::lastFrame_)
        .field("sprites", &ZuSpriteAspect::sprites_)
        .field("currentSpriteName", &ZuSpriteAspect::currentSpriteName_)
        .field("startTime", &ZuSpriteAspect::startTime_)
        .field("scaleFactor", &ZuSpriteAspect::scaleFactor_)
        .classOp("adjustEncodeKeyList:", &ZuSpriteAspect::adjustEncodeKeyList)
        .op("reinit", &ZuSpriteAspect::reinit)
        .op("currentSprite", &ZuSpriteAspect::currentSprite)
        .op("spriteWithName:", &ZuSpriteAspect::spriteWithName)
        .op("addSprite:", &ZuSpriteAspect::addSprite)
        .op("changeToSpriteWithName:scaleFactor:", &ZuSpriteAspect::changeToSpriteWithNameScaleFactor)
        .op("setScale:rotation:", &ZuSpriteAspect::setScaleRotation)
        .op("changeToOpacity:", &ZuSpriteAspect::changeToOpacity)
        .op("frameInItemLayer", &ZuSpriteAspect::frameInItemLayer)
        .op("frameInLayer:", &ZuSpriteAspect::frameInLayer)
        .op("collisionRadiusInLayer:", &ZuSpriteAspect::collisionRadiusInLayer)
        .op("containsPoint:inLayer:", &ZuSpriteAspect::containsPointInLayer)
        .op("pixelsMovedPerSecond", &ZuSpriteAspect::pixelsMovedPerSecond)
        .op("zOrderingYOffset", &ZuSpriteAspect::zOrderingYOffset)
        .fn("addPositivePolygonsTo:negativePolygonsTo:transformedBy:",
            [](const ZuSpriteAspect& a, pf::MutableArray* positives, pf::MutableArray* negatives,
               pf::Object* transformer) {
                // The transformer arrives as a plain object, so its interface is looked up at run
                // time. A null negatives list is let through, while a missing positives list or
                // transformer fails the assertion.
                auto* t = dynamic_cast<const ZuPointTransformer*>(transformer);
                ZU_ASSERT(positives && t, "polygons of %@ go to a list through a point transformer, not %@ and %@", &a,
                          positives, transformer);
                a.addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, negatives, *t);
            })
        .op("playSoundForFrame:", &ZuSpriteAspect::playSoundForFrame)
        .op("layer", &ZuSpriteAspect::layer)
        .op("setLayer:", &ZuSpriteAspect::setLayer)
        .op("currentSpriteName", &ZuSpriteAspect::currentSpriteName)
        .op("setCurrentSpriteName:", &ZuSpriteAspect::setCurrentSpriteName)
        .op("sprites", &ZuSpriteAspect::sprites)
        .op("setSprites:", &ZuSpriteAspect::setSprites)
        .op("sounds", &ZuSpriteAspect::sounds)
        .op("setSounds:", &ZuSpriteAspect::setSounds)
        .op("lastWalkableArea", &ZuSpriteAspect::lastWalkableArea)
        .op("setLastWalkableArea:", &ZuSpriteAspect::setLastWalkableArea)
        .op("lastFrame", &ZuSpriteAspect::lastFrame)
        .op("setLastFrame:", &ZuSpriteAspect::setLastFrame)
        .op("scaleFactor", &ZuSpriteAspect::scaleFactor)
        .op("setScaleFactor:", &ZuSpriteAspect::setScaleFactor);
}
