#pragma once
// An item's picture. While the item is active the aspect owns one layer that shows the current
// sprite: it keeps the item's sprites by name, runs the animation clock, moves the layer with the
// item's position, fills a container's layer with the layers of its items in list order, posts the
// sounds of animation frames, and answers the item's geometry: frame, collision circle, hit test,
// walking speed and depth offset.

#include "platform/layers/layer.h"
#include "zuvalo/aspects/walkable_area_aspect.h"
#include "zuvalo/foundation/circle.h"
#include "zuvalo/sprites/sprite.h"
#include "zuvalo/world/aspect.h"

class ZuContainerAspect;

class ZuSpriteAspect final : public ZuAspect {
    PF_OBJECT(ZuSpriteAspect, ZuAspect)
public:
    ZuSpriteAspect() = default;

    // The item's sprite aspect, made on first use.
    static ZuSpriteAspect* of(ZuItem& item);

    // The layer, the observed stamps and the sprites are not saved; the layer's state is, under keys
    // of its own.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    void init() override;
    // A new empty sprite dictionary.
    void reinit();
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;
    // After the differences: the current sprite shows on the restored layer again.
    void awakeFromCoder() override;

    // A layer named after the item, showing the current sprite. Fails when the aspect has a layer.
    void didBecomeActive() override;
    // Drops the layer and the current sprite name.
    void didBecomeInactive() override;
    bool holdsActiveState() const override { return layer_ != nullptr; }
    // Follows the position and the container's list, then shows the frame the clock has reached
    // and posts its sound.
    void tick(double time) override;

    // None without a name or without a sprite of that name.
    ZuSprite* currentSprite() const;
    ZuSprite* spriteWithName(pf::String* name) const;
    // Files the sprite under its name, replacing one of the same name.
    void addSprite(ZuSprite* sprite);
    // Another name shows that sprite and restarts the clock and the sound list; the factor always
    // becomes the clock's speed.
    void changeToSpriteWithNameScaleFactor(pf::String* name, float scaleFactor);
    // A rotation by the degrees (counter-clockwise on the screen), then a uniform scale.
    void setScaleRotation(float scale, float rotation);
    void changeToOpacity(float opacity);

    // The current sprite's frame in the item's layer; zero without a current sprite.
    pf::Rect frameInItemLayer() const;
    // Zero without a layer to convert into.
    pf::Rect frameInLayer(const pf::Layer* layer) const;
    // Half the frame's smaller side, scaled as the item's layer shows in the given one.
    float collisionRadiusInLayer(const pf::Layer* layer) const;
    // Centred on the frame.
    ZuCircle collisionCircleInLayer(const pf::Layer* layer) const;
    // The point in the given layer hits the current sprite; NO without one.
    bool containsPointInLayer(pf::Point p, const pf::Layer* layer) const;
    // The current sprite's walking speed, 50 without a current sprite.
    float pixelsMovedPerSecond() const;
    // The current sprite's depth offset, 0 without a current sprite.
    float zOrderingYOffset() const;
    // The current sprite's walkable polygons and holes; nothing without a current sprite.
    void addPositivePolygonsToNegativePolygonsToTransformedBy(pf::MutableArray& positives, pf::MutableArray* negatives,
                                                             const ZuPointTransformer& transformer) const;
    // Posts the frame's sound once when the frame comes up, for the container's sound item.
    void playSoundForFrame(int frame);

    pf::Layer* layer() const { return layer_; }
    void setLayer(pf::Layer* layer) { layer_ = layer; }
    pf::String* currentSpriteName() const { return currentSpriteName_; }
    // Only the name; changeToSpriteWithNameScaleFactor switches what the layer shows.
    void setCurrentSpriteName(pf::String* name) { currentSpriteName_ = name; }
    pf::MutableDictionary* sprites() const { return sprites_; }
    void setSprites(pf::MutableDictionary* sprites) { sprites_ = sprites; }
    pf::Array* sounds() const { return sounds_; }
    void setSounds(pf::Array* sounds) { sounds_ = sounds; }
    ZuWalkableAreaAspect* lastWalkableArea() const { return lastWalkableArea_; }
    void setLastWalkableArea(ZuWalkableAreaAspect* area) { lastWalkableArea_ = area; }
    int lastFrame() const { return lastFrame_; }
    void setLastFrame(int frame) { lastFrame_ = frame; }
    double startTime() const { return startTime_; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }

private:
    // The sounds the game's sound table gives the item's five keys in the container, or none.
    pf::Ref<pf::Array> lookUpSounds(const ZuContainerAspect& container, ZuWalkableAreaAspect* area) const;
    // The container's sublayers become the layers of its items, once all of them have one.
    void followContainer();

    pf::Ref<pf::Layer> layer_;
    double PositionObserved_ = 0;
    double containerObserved_ = 0;
    double containedObserved_ = 0;
    pf::Ref<pf::Array> sounds_;
    pf::Ref<ZuWalkableAreaAspect> lastWalkableArea_;
    int lastFrame_ = 0;
    pf::Ref<pf::MutableDictionary> sprites_;
    pf::Ref<pf::String> currentSpriteName_;
    double startTime_ = 0;
    float scaleFactor_ = 0;

    static void describe(pf::ClassBuilder<ZuSpriteAspect>& c);
};

// The layer of the item's sprite aspect (made on first use), or none while the item is inactive.
pf::Layer* zuSpriteLayer(ZuItem& item);
