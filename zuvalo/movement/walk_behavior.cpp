/*
 * Moves an item along a path of points, running one linear move per leg as a sub-behaviour.
 * Activation asks the room for a path; the leg starter aims at the path's last point, turns the
 * item, sets its sprite and attaches the move, which then receives the walk's ticks. The leg's end
 * comes back to the walk, which either drops the reached point and starts the next leg, or
 * discards the path and plans again. The approach takes its destination from a target before
 * walking and checks the distance when the walk ends.
 */
#include "zuvalo/movement/walk_behavior.h"

#include "gellwin/log.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/approach_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/movement/behavior_config.h"
#include "zuvalo/movement/item_room.h"
#include "zuvalo/movement/linear_move_behavior.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuWalkBehavior)
PF_DEFINE_CLASS(ZuApproachBehavior)
PF_DEFINE_CLASS(ZuActiveWalkBehavior)
PF_DEFINE_CLASS(ZuActiveApproachBehavior)

namespace {

// The name the current state's "walking" group gives the direction; none without such a group.
pf::String* walkingSpriteName(ZuItem& item, int degree) {
    ZuItemState* state = item.State()->current();
    pf::Dictionary* groups = state ? state->spriteGroups() : nullptr;
    auto* walking = groups ? pf::as<ZuSpriteGroupByDegree>(groups->objectForKey("walking")) : nullptr;
    return walking ? walking->spriteNameForItemDegree(&item, degree) : nullptr;
}

ZuApproachAspect* approachOf(ZuItem* target) { return target ? target->aspect<ZuApproachAspect>() : nullptr; }

}  // namespace

void ZuWalkBehavior::init() {
    ZuBehavior::init();
    destination_ = {};
    speedScaleFactor_ = 1.0;
}

void ZuWalkBehavior::initWithSpeedScaleFactor(double factor) {
    // This must come first: init() resets the destination and the factor, and would wipe a value
    // assigned before it.
    init();
    speedScaleFactor_ = factor;
}

void ZuWalkBehavior::initWithDestinationSpeedScaleFactor(pf::Point destination, double factor) {
    init();
    destination_ = destination;
    speedScaleFactor_ = factor;
}

void ZuWalkBehavior::describe(pf::ClassBuilder<ZuWalkBehavior>& c) {
    c.field("destination", &ZuWalkBehavior::destination_)
        .field("speedScaleFactor", &ZuWalkBehavior::speedScaleFactor_)
        .op("initWithSpeedScaleFactor:", &ZuWalkBehavior::initWithSpeedScaleFactor)
        .op("initWithDestination:speedScaleFactor:", &ZuWalkBehavior::initWithDestinationSpeedScaleFactor)
        .op("destination", &ZuWalkBehavior::destination)
        .op("setDestination:", &ZuWalkBehavior::setDestination)
        .op("speedScaleFactor", &ZuWalkBehavior::speedScaleFactor)
        .op("setSpeedScaleFactor:", &ZuWalkBehavior::setSpeedScaleFactor);
}

void ZuApproachBehavior::describe(pf::ClassBuilder<ZuApproachBehavior>& c) {
    c.field("targetItem", &ZuApproachBehavior::targetItem_)
        .op("targetItem", &ZuApproachBehavior::targetItem)
        .op("setTargetItem:", &ZuApproachBehavior::setTargetItem);
}

void ZuActiveWalkBehavior::initWithConfigOwnerRepeat(pf::Object* config, pf::Object* owner, bool repeat) {
    ZuActiveBehavior::initWithConfigOwnerRepeat(config, owner, repeat);
    // The walk plans with this copy, so changing the description's destination later does not
    // redirect it, and the approach can set its own without touching the description.
    destination_ = zuConfigOf<ZuWalkBehavior>(*this).destination();
}

void ZuActiveWalkBehavior::findAndStartPathIncludingAll(bool includeAll) {
    ZuItem& item = zuItemOf(*this);
    ZuRoomAspect* room = zuRoomOf(item);
    const pf::Point from = zuPosition(item)->point();
    // Outside any room there is no way to go: the walk ends as having arrived.
    path_ = room ? room->findPathForItemFromToIncludeAll(&item, from, destination_, includeAll) : nullptr;
    // A missing or empty path is only logged here; the call below then finishes the walk as
    // successful.
    if (!path_ || path_->count() == 0)
        GW_LOG("%@ finds no path from %@ to %@ in %@", item.name(), pf::Value::withPoint(from),
               pf::Value::withPoint(destination_),
               room && room->item() ? pf::str("room " + room->item()->nameText()) : pf::str("no room"));
    startWithNextPathNode();
}

void ZuActiveWalkBehavior::activate() {
    ZuActiveBehavior::activate();
    findAndStartPathIncludingAll(false);
}

bool ZuActiveWalkBehavior::startWithNextPathNode() {
    ZuItem& item = zuItemOf(*this);
    ZuPositionAspect* position = zuPosition(item);
    pf::Point goal;
    // Drops points equal to the item's position, since a leg of no length has no direction. With
    // the path C, B, A and the item standing at A, A is removed and the leg goes to B.
    for (;;) {
        if (!path_ || path_->count() == 0) {
            didFinishUnlessRepeat(true);
            return false;
        }
        auto* next = pf::as<pf::Value>(path_->lastObject());
        ZU_ASSERT(next && next->holdsPoint(), "A path holds points, not %@", path_->lastObject());
        goal = next->pointValue();
        startPoint_ = position->point();
        if (startPoint_ != goal) break;
        path_->removeLastObject();
    }
    const auto& config = zuConfigOf<ZuWalkBehavior>(*this);
    int degree = ZuGetAngleInDegrees(startPoint_, goal);
    ZuSpriteAspect* sprite = ZuSpriteAspect::of(item);
    // Without a walking sprite for the direction the walker goes on showing what it shows.
    pf::Ref<pf::String> spriteName = walkingSpriteName(item, degree);
    if (!spriteName) spriteName = sprite->currentSpriteName();
    position->setOrientation(degree);
    sprite->changeToSpriteWithNameScaleFactor(spriteName, static_cast<float>(config.speedScaleFactor()));
    // Read after the sprite change, because the speed belongs to the sprite now shown. At 40
    // pixels a second and a factor of 1.5 the speed is 60, so a leg of 120 pixels takes 2 seconds.
    double speed = sprite->pixelsMovedPerSecond() * config.speedScaleFactor();
    ZU_ASSERT(speed > 0, "Can't have a speed of zero!");
    duration_ = ZuGetDistance(startPoint_, goal) / speed;
    auto leg = pf::make<ZuLinearMoveBehavior>();
    leg->initWithCGPointDuration(goal, duration_);
    // The walk, not the item, owns the leg, so the leg's end is reported to
    // behaviorDidFinishSuccessful(). The member is set before activate() because that method
    // ignores a behaviour it does not find there.
    moveBehavior_ = leg->attachToRepeat(this, false);
    // The local reference keeps the leg alive should it end within activate(), when the callback
    // releases the member or puts the next leg in it.
    pf::Ref<ZuActiveBehavior> running = moveBehavior_;
    running->activate();
    return true;
}

void ZuActiveWalkBehavior::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) {
    // A report from anything but the current leg would drop a point that has not been reached.
    // Null is refused separately, as it would equal an empty moveBehavior_.
    if (!behavior || behavior != moveBehavior_.get()) return;
    // Finishing the walk below can make its owner let go of it; this reference holds it until the
    // method returns.
    pf::Ref<ZuActiveWalkBehavior> keep(this);
    detachAndReleaseSubBehavior(moveBehavior_);
    if (successful) {
        // The goal stays in the path while its leg runs and leaves it only here. The path is
        // tested again because setPath() may have replaced it meanwhile.
        if (path_ && path_->count() > 0) path_->removeLastObject();
        startWithNextPathNode();
    } else {
        // The new plan starts from where the failed leg left the item, not from the last point
        // reached.
        path_ = nullptr;
        findAndStartPathIncludingAll(true);
    }
}

void ZuActiveWalkBehavior::tick(double time) {
    // The leg can finish inside its own tick and be released by the callback, so a reference is
    // held across the call. A leg started by that callback is not ticked in this round.
    pf::Ref<ZuActiveBehavior> leg = moveBehavior_;
    if (leg) leg->tick(time);
}

void ZuActiveWalkBehavior::didDetachFrom(pf::Object* owner) {
    detachAndReleaseSubBehavior(moveBehavior_);
    ZuActiveBehavior::didDetachFrom(owner);
}

void ZuActiveWalkBehavior::initWithCoder(pf::Coder& coder) {
    ZuActiveBehavior::initWithCoder(coder);
    // Follows the base call because it needs the decoded leg.
    zuCheckDecodedSubBehavior(moveBehavior_.get(), "moveBehavior", *this);
}

void ZuActiveWalkBehavior::describe(pf::ClassBuilder<ZuActiveWalkBehavior>& c) {
    c.field("destination", &ZuActiveWalkBehavior::destination_)
        .field("moveBehavior", &ZuActiveWalkBehavior::moveBehavior_)
        .field("path", &ZuActiveWalkBehavior::path_)
        .field("startPoint", &ZuActiveWalkBehavior::startPoint_)
        .field("duration", &ZuActiveWalkBehavior::duration_)
        .op("findAndStartPathIncludingAll:", &ZuActiveWalkBehavior::findAndStartPathIncludingAll)
        .op("itemForBehavior:", &ZuActiveWalkBehavior::itemForBehavior)
        .op("startWithNextPathNode", &ZuActiveWalkBehavior::startWithNextPathNode)
        .op("behaviorDidFinish:successful:", &ZuActiveWalkBehavior::behaviorDidFinishSuccessful)
        .op("destination", &ZuActiveWalkBehavior::destination)
        .op("setDestination:", &ZuActiveWalkBehavior::setDestination)
        .op("path", &ZuActiveWalkBehavior::path)
        .op("setPath:", &ZuActiveWalkBehavior::setPath)
        .op("moveBehavior", &ZuActiveWalkBehavior::moveBehavior);
}

void ZuActiveApproachBehavior::activate() {
    auto& config = zuConfigOf<ZuApproachBehavior>(*this);
    ZuApproachAspect* approach = approachOf(config.targetItem());
    if (!approach) {
        // Calls the base activation directly, past the walk's own, so that no path is sought
        // before the failure is reported.
        ZuActiveBehavior::activate();
        didFinish(false);
        return;
    }
    // Must precede the walk's activation, which plans at once. The point is read only here, so a
    // later plan around obstacles still heads for it even if the target has moved.
    setDestination(approach->destination());
    ZuActiveWalkBehavior::activate();
}

void ZuActiveApproachBehavior::didFinish(bool successful) {
    if (successful) {
        // The aspect is looked up again, since the target may have lost it during the walk; that
        // counts as failure. A walk that found no path also arrives here as successful, and the
        // distance decides. A failure passes through unchanged.
        ZuApproachAspect* approach = approachOf(zuConfigOf<ZuApproachBehavior>(*this).targetItem());
        successful = approach && approach->sufficientlyClose(zuPosition(zuItemOf(*this))->point());
    }
    ZuActiveWalkBehavior::didFinish(successful);
}
