/*
 * Turns the position of one followed item into a scroll offset for the layer that shows its room.
 * The work is spread over rounds: tick has updateRoom hang the new room's sprite layer in the
 * camera layer, places the view without animation on the following round, and from then on glides
 * when the item leaves the centring rectangle. The offset goes through changeToViewOriginAnimated,
 * which clamps it and moves the layer; viewOrigin_ and sceneStabilized_ carry the state between
 * rounds. init or awakeFromCoder has to run first, since reinit makes the layer the other methods
 * use.
 */
#include "zuvalo/presentation/camera.h"

#include "gellwin/log.h"
#include "platform/graphics/transform.h"
#include "platform/layers/transaction.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuCamera)

ZuCamera* ZuGame::cameraWithName(const std::string& name) const { return zuRegisteredAs<ZuCamera>(camerasByName(), name); }

namespace {

// The item's sprite aspect, made on first use; none without an item.
ZuSpriteAspect* spriteOf(ZuItem* item) { return item ? ZuSpriteAspect::of(*item) : nullptr; }

pf::Layer* spriteLayerOf(ZuItem* item) {
    ZuSpriteAspect* sprite = spriteOf(item);
    return sprite ? sprite->layer() : nullptr;
}

ZuItem* itemOf(const ZuRoomAspect* room) { return room ? room->item() : nullptr; }

}  // namespace

ZuCamera::~ZuCamera() {
    if (layer_) layer_->removeFromSuperlayer();
}

// The keys removed are field names from describe, so a field renamed there has to be renamed here
// too, or it would be saved.
void ZuCamera::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuDiffCoding::adjustEncodeKeyList(cls, keys);
    for (const char* key : {"layer", "roomObserved", "sceneStabilized"}) keys->removeObject(pf::str(key));
}

void ZuCamera::init() {
    ZuDiffCoding::init();
    screenBounds_ = {};
    viewOrigin_ = {};
    // reinit sizes the new layer from screenBounds_, so the size is cleared before it; after
    // decoding it uses the decoded size instead.
    reinit();
}

void ZuCamera::reinit() {
    roomObserved_ = nullptr;
    if (layer_) layer_->removeFromSuperlayer();
    layer_ = pf::make<pf::Layer>();
    layer_->setAnchorPoint({0, 0});
    layer_->setFrame({{0, 0}, screenBounds_});
    layer_->setValueForKey(pf::str("roomLayer"), "ZuName");
    sceneStabilized_ = false;
}

void ZuCamera::awakeFromCoder() {
    ZuDiffCoding::awakeFromCoder();
    reinit();
}

void ZuCamera::adjustToScreenBounds(pf::Size size) {
    screenBounds_ = size;
    layer_->setFrame({{0, 0}, size});
    // A 1000 by 600 screen gives a rectangle of 550 by 330 with its origin at (225, 135).
    pf::Size centre{kCenteringFraction * size.width, kCenteringFraction * size.height};
    centeringRect_ = {{(size.width - centre.width) / 2, (size.height - centre.height) / 2}, centre};
}

ZuRoomAspect* ZuCamera::room() const {
    ZuContainedAspect* contained = item_ ? zuContained(*item_) : nullptr;
    return zuAsRoom(contained ? contained->container() : nullptr);
}

void ZuCamera::turnOn() {
    layer_->addSublayer(spriteLayerOf(itemOf(room())));
    changeToViewOriginAnimated(viewOrigin_, false);
}

void ZuCamera::turnOff() {
    if (pf::Layer* roomLayer = spriteLayerOf(itemOf(room()))) roomLayer->removeFromSuperlayer();
    layer_->removeFromSuperlayer();
}

void ZuCamera::updateRoom() {
    // A glide still running would go on moving the layer under the new room.
    layer_->removeAllAnimations();
    if (pf::Layer* previous = spriteLayerOf(itemOf(roomObserved_))) previous->removeFromSuperlayer();
    roomObserved_ = nullptr;
    ZuRoomAspect* next = room();
    pf::Layer* roomLayer = spriteLayerOf(itemOf(next));
    pf::Layer* itemLayer = spriteLayerOf(item_);
    // Until the item's layer has been placed in the new room's layer, the next round tries again.
    if (!roomLayer || !itemLayer || itemLayer->superlayer() != roomLayer) return;
    roomObserved_ = next;
    layer_->addSublayer(roomLayer);
    // The layer's transform still holds the old translation here. The next round replaces it,
    // because the cleared sceneStabilized_ forces a placement even when the origin stays (0, 0).
    viewOrigin_ = {0, 0};
}

void ZuCamera::tick(double) {
    pf::Ref<ZuCamera> keep(this);
    if (roomObserved_ && roomObserved_.get() == room()) {
        if (sceneStabilized_) {
            centerLooselyOnPlayerAnimated(true);
        } else {
            centerLooselyOnPlayerAnimated(false);
            // Set only after the call, which has to read the flag as false to force the placement.
            sceneStabilized_ = true;
        }
        return;
    }
    sceneStabilized_ = false;
    updateRoom();
}

void ZuCamera::centerLooselyOnPlayerAnimated(bool animated) {
    ZuSpriteAspect* sprite = spriteOf(item_);
    pf::Rect f = sprite ? sprite->frameInLayer(layer_) : pf::Rect{};
    pf::Rect c = centeringRect_;
    // The rectangle moves from screen to room coordinates, where the item's frame already is. On a
    // 1000 wide screen with the view at x 100 it spans 325 to 875; an item from 860 to 900 crosses
    // the right edge, so the new origin is 880 - 500 = 380.
    c.origin = {c.origin.x + viewOrigin_.x, c.origin.y + viewOrigin_.y};
    pf::Point origin = viewOrigin_;
    float centredX = f.midX() - screenBounds_.width / 2;
    float centredY = f.midY() - screenBounds_.height / 2;
    if (f.minX() < c.minX()) origin.x = centredX;
    if (f.minY() < c.minY()) origin.y = centredY;
    if (f.maxX() > c.maxX()) origin.x = centredX;
    if (f.maxY() > c.maxY()) origin.y = centredY;
    if (!sceneStabilized_ || origin != viewOrigin_) changeToViewOriginAnimated(origin, animated);
}

void ZuCamera::changeToViewOriginAnimated(pf::Point origin, bool animated) {
    ZuSpriteAspect* roomSprite = spriteOf(itemOf(room()));
    pf::Size roomSize = roomSprite ? roomSprite->frameInLayer(layer_).size : pf::Size{};
    // The lower bound first: a room narrower or lower than the screen ends with a negative origin.
    if (origin.x < 0) origin.x = 0;
    if (origin.y < 0) origin.y = 0;
    // With a 1000 wide screen and a 1200 wide room, an origin of 380 becomes 200.
    if (origin.x + screenBounds_.width > roomSize.width) origin.x = roomSize.width - screenBounds_.width;
    if (origin.y + screenBounds_.height > roomSize.height) origin.y = roomSize.height - screenBounds_.height;

    pf::Transaction::begin();
    pf::Transaction::setDisableActions(!animated);
    // Going from (100, 0) to (380, 0) is 280 points, so the glide takes 2.8 seconds. The distance
    // is measured from the old viewOrigin_, which is therefore replaced last.
    if (animated) pf::Transaction::setAnimationDuration(ZuGetDistance(viewOrigin_, origin) / kGlideSpeed);
    layer_->setTransform(pf::makeTranslation(-origin.x, -origin.y, 0));
    pf::Transaction::commit();
    // From here on viewOrigin_ is the end of the glide, not the place on screen midway, so later
    // rounds compare the item with where the view is going.
    viewOrigin_ = origin;
}

void ZuCamera::dumpLayers() const {
    if (layer_) zuDumpSublayers(*layer_);
}

void ZuCamera::setRoomObserved(ZuRoomAspect* room) { roomObserved_ = room; }

void zuDumpSublayers(const pf::Layer& layer) {
    for (const pf::Ref<pf::Layer>& sublayer : layer.sublayers()) {
        GW_INDENT("%@", sublayer.get());
        zuDumpSublayers(*sublayer);
        // Undoes the indentation of this sublayer, so that its siblings are logged at the same
        // level.
        _GwUndent();
    }
}

void ZuCamera::describe(pf::ClassBuilder<ZuCamera>& c) {
    c.field("screenBounds", &ZuCamera::screenBounds_)
        .field("centeringRect", &ZuCamera::centeringRect_)
        .field("viewOrigin", &ZuCamera::viewOrigin_)
        .field("item", &ZuCamera::item_)
        .field("roomObserved", &ZuCamera::roomObserved_)
        .field("layer", &ZuCamera::layer_)
        .field("sceneStabilized", &ZuCamera::sceneStabilized_)
        .classOp("adjustEncodeKeyList:", &ZuCamera::adjustEncodeKeyList)
        .op("reinit", &ZuCamera::reinit)
        .op("adjustToScreenBounds:", &ZuCamera::adjustToScreenBounds)
        .op("room", &ZuCamera::room)
        .op("turnOn", &ZuCamera::turnOn)
        .op("turnOff", &ZuCamera::turnOff)
        .op("updateRoom", &ZuCamera::updateRoom)
        .op("tick:", &ZuCamera::tick)
        .op("centerLooselyOnPlayerAnimated:", &ZuCamera::centerLooselyOnPlayerAnimated)
        .op("changeToViewOrigin:animated:", &ZuCamera::changeToViewOriginAnimated)
        .op("dumpLayers", &ZuCamera::dumpLayers)
        .op("screenBounds", &ZuCamera::screenBounds)
        .op("setScreenBounds:", &ZuCamera::setScreenBounds)
        .op("centeringRect", &ZuCamera::centeringRect)
        .op("setCenteringRect:", &ZuCamera::setCenteringRect)
        .op("viewOrigin", &ZuCamera::viewOrigin)
        .op("setViewOrigin:", &ZuCamera::setViewOrigin)
        .op("item", &ZuCamera::item)
        .op("setItem:", &ZuCamera::setItem)
        .op("roomObserved", &ZuCamera::roomObserved)
        .op("setRoomObserved:", &ZuCamera::setRoomObserved)
        .op("layer", &ZuCamera::layer)
        .op("setLayer:", &ZuCamera::setLayer)
        .op("sceneStabilized", &ZuCamera::sceneStabilized)
        .op("setSceneStabilized:", &ZuCamera::setSceneStabilized);
}
