#pragma once
// ZuCamera: which part of which room the player sees. It follows one item, shows the room that item
// is in and scrolls so that the item stays inside a centring rectangle over the middle 55 percent of
// the screen; when the item's frame leaves it on an axis, the view re-centres on the item along that
// axis, gliding at 100 points a second, and never shows anything outside the room.
//
// The camera layer ("roomLayer") holds the room item's sprite layer and is translated by minus
// `viewOrigin`, so the camera layer's own coordinates are the room's.

#include "platform/graphics/geometry.h"
#include "platform/layers/layer.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/world/item.h"

class ZuCamera final : public ZuDiffCoding {
    PF_OBJECT(ZuCamera, ZuDiffCoding)
public:
    // Points a second at which the view glides to a new origin.
    static constexpr double kGlideSpeed = 100;
    // The part of the screen, on each axis, that the centring rectangle covers.
    static constexpr float kCenteringFraction = 0.55f;

    ZuCamera() = default;
    // Takes its layer out of the tree.
    ~ZuCamera() override;

    // The layer, the observed room and the stabilised flag are not saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // No screen, origin (0, 0), a fresh layer.
    void init() override;
    // A new camera layer; observes no room until the next round.
    void reinit();
    // The saved differences, then a fresh layer.
    void awakeFromCoder() override;

    // The screen's size: the layer's frame and the centring rectangle follow it.
    void adjustToScreenBounds(pf::Size size);
    // The room aspect of the followed item's container; none when the item is in no container. A
    // container that is not a room is a broken contract.
    ZuRoomAspect* room() const;
    // Shows the room's sprite layer in the camera layer, placed at the current origin at once.
    void turnOn();
    // Takes the room's sprite layer and the camera layer out of the tree.
    void turnOff();
    // Follows the item into its room once the item's layer lies in that room's layer.
    void updateRoom();
    // Per round: places the view at once in a newly shown room, then follows the item.
    void tick(double time);
    void centerLooselyOnPlayerAnimated(bool animated);
    // Moves the view to the origin clamped to the room; animated, at kGlideSpeed.
    void changeToViewOriginAnimated(pf::Point origin, bool animated);
    // Logs the layers below the camera layer.
    void dumpLayers() const;

    pf::Size screenBounds() const { return screenBounds_; }
    void setScreenBounds(pf::Size size) { screenBounds_ = size; }
    pf::Rect centeringRect() const { return centeringRect_; }
    void setCenteringRect(pf::Rect rect) { centeringRect_ = rect; }
    pf::Point viewOrigin() const { return viewOrigin_; }
    void setViewOrigin(pf::Point origin) { viewOrigin_ = origin; }
    ZuItem* item() const { return item_.get(); }
    void setItem(ZuItem* item) { item_ = item; }
    ZuRoomAspect* roomObserved() const { return roomObserved_.get(); }
    void setRoomObserved(ZuRoomAspect* room);
    pf::Layer* layer() const { return layer_.get(); }
    void setLayer(pf::Layer* layer) { layer_ = layer; }
    bool sceneStabilized() const { return sceneStabilized_; }
    void setSceneStabilized(bool stabilized) { sceneStabilized_ = stabilized; }

private:
    pf::Size screenBounds_;
    pf::Rect centeringRect_;
    pf::Point viewOrigin_;
    pf::Ref<ZuItem> item_;
    pf::Ref<ZuRoomAspect> roomObserved_;
    pf::Ref<pf::Layer> layer_;
    bool sceneStabilized_ = false;
    static void describe(pf::ClassBuilder<ZuCamera>& c);
};

// Logs the layer's sublayers, depth first, each one level deeper than its superlayer.
void zuDumpSublayers(const pf::Layer& layer);
