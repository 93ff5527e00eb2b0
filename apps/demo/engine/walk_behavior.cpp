/*
 * Moves an item along a path of nodes, a time-based step per tick. Activation plans the path; each
 * tick turns elapsed time into a distance, works out the new position, asks the room, and then
 * commits the step. A refused step leaves the position and the path index alone and starts a stall
 * clock, which can lead to a new plan. Ends of a walk that has begun pass through arrive, except
 * when the item has vanished.
 */
#include "apps/demo/engine/walk_behavior.h"

#include "apps/demo/engine/refusal.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/point_math.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"

namespace demo {

PF_DEFINE_CLASS(ZuWalkBehavior)
PF_DEFINE_CLASS(ZuActiveWalkBehavior)

void ZuWalkBehavior::initWithPathFinderDestinationSpeedScaleFactor(ZuPathFinder* finder, pf::Point destination,
                                                                  double factor) {
    zuRequirePositive(factor, "speedScaleFactor");
    pathFinder_ = finder;
    destination_ = destination;
    speedScaleFactor_ = factor;
}

void ZuWalkBehavior::describe(pf::ClassBuilder<ZuWalkBehavior>& c) {
    c.field("pathFinder", &ZuWalkBehavior::pathFinder_)
        .field("destination", &ZuWalkBehavior::destination_)
        .field("speedScaleFactor", &ZuWalkBehavior::speedScaleFactor_)
        .op("initWithPathFinder:destination:speedScaleFactor:",
            &ZuWalkBehavior::initWithPathFinderDestinationSpeedScaleFactor)
        .op("destination", &ZuWalkBehavior::destination)
        .op("speedScaleFactor", &ZuWalkBehavior::speedScaleFactor);
}

void ZuActiveWalkBehavior::activate() {
    ZuActiveBehavior::activate();
    // findPath and ongoingTick use the description without a null check, so this must hold before
    // either runs.
    ZU_ASSERT(pf::as<ZuWalkBehavior>(config()) && item(), "A walk needs its description and an item");
    lastTime_ = startTime();
    if (!findPath(false)) {
        didFinish(false);
        return;
    }
    tickEveryRound();
}

bool ZuActiveWalkBehavior::findPath(bool includeAll) {
    auto* walk = pf::as<ZuWalkBehavior>(config());
    ZuItem* mover = item();
    ZuPathFinder* finder = walk->pathFinder() ? walk->pathFinder() : ZuPathFinder::defaultPathFinder();
    path_ = pf::MutableArray::make();
    for (const pf::Ref<ZuPathNode>& node : finder->findPathInRoomForItemFromTo(
             mover->containerItem(), mover, mover->position(), walk->destination(), includeAll))
        path_->addObject(node);
    // Node 0 is taken as the place where the item already stands, so walking starts towards node
    // 1. That is also why a path of fewer than two nodes counts as no way.
    nextIndex_ = 1;
    isStalled_ = false;
    return path_->count() >= 2;
}

void ZuActiveWalkBehavior::considerFinishing() {
    if (config() && config()->isPolite()) ZuActiveBehavior::considerFinishing();
    else stopRequested_ = true;
}

void ZuActiveWalkBehavior::arrive(bool successful) {
    // The collision check can make the item drop this behaviour; the extra reference keeps it
    // alive until the method returns.
    pf::Ref<ZuActiveWalkBehavior> keep(this);
    if (pf::Ref<ZuItem> mover = item()) mover->checkForCollisionsWhenStopped();
    // A rule run by the collision check may already have ended this walk, and it must not finish
    // twice.
    if (!isFinished()) didFinish(successful);
}

void ZuActiveWalkBehavior::face(ZuItem& mover, pf::Point from, pf::Point to) {
    ZuItemState* state = mover.currentItemState();
    auto* group = state ? pf::as<ZuSpriteGroupByDegree>(state->spriteGroupByDegree()) : nullptr;
    // A zero-length move has no direction, so the sprite stays as it is.
    if (!group || (from.x == to.x && from.y == to.y)) return;
    if (pf::String* name = group->spriteNameForItemDegree(&mover, ZuGetAngleInDegrees(from, to)))
        mover.changeToSpriteWithName(name->str());
}

void ZuActiveWalkBehavior::ongoingTick(double time) {
    pf::Ref<ZuActiveWalkBehavior> keep(this);
    pf::Ref<ZuItem> mover = item();
    if (!mover) return didFinish(false);
    if (stopRequested_) return arrive(true);
    auto* walk = pf::as<ZuWalkBehavior>(config());
    ZuSprite* sprite = mover->currentSprite();
    float speed = sprite && sprite->pixelsMovedPerSecond() > 0 ? sprite->pixelsMovedPerSecond()
                                                               : ZuWalkBehavior::kDefaultPixelsPerSecond;
    // At the default 100 points a second, a factor of 2 and 0.05 seconds since the last tick, the
    // budget is 10 points.
    double budget = speed * walk->speedScaleFactor() * (time - lastTime_);
    // Moves on even if the step is then refused, so time spent stalled is not saved up into one
    // long jump.
    lastTime_ = time;
    pf::Point at = mover->position();
    pf::Point target = at;
    int next = nextIndex_;
    // One tick may pass several nodes. With a budget of 10 and nodes 4 and then 12 points apart,
    // the first is reached, 6 points remain, and the item ends halfway to the second. The work is
    // done on local copies until the room has agreed.
    while (budget > 0 && next < static_cast<int>(path_->count())) {
        target = pf::as<ZuPathNode>(path_->objectAtIndex(next))->position();
        double d = ZuGetDistance(at, target);
        // Coinciding nodes have d = 0 and are taken here, so the division below never sees a zero
        // distance.
        if (d <= budget) {
            budget -= d;
            at = target;
            ++next;
        } else {
            double f = budget / d;
            at = {static_cast<float>(at.x + (target.x - at.x) * f), static_cast<float>(at.y + (target.y - at.y) * f)};
            budget = 0;
        }
    }
    // The room is asked about the end point of the step, not about the nodes passed on the way to
    // it.
    if (!ZuPathFinder::roomLetsItemMoveTo(mover->containerItem(), mover, at)) {
        if (!isStalled_) {
            isStalled_ = true;
            stalledAt_ = time;
        } else if (time - stalledAt_ > kMaxStall && !findPath(true)) {
            // Reached when the stall has outlasted kMaxStall and the new plan found no way. A
            // successful plan has reset the index and the stall, and walking resumes on the next
            // tick.
            arrive(false);
        }
        return;
    }
    isStalled_ = false;
    nextIndex_ = next;
    // Must come before the move, since it needs the old position to get the direction.
    face(*mover, mover->position(), target);
    mover->changeDisplayPosition(at);
    // A rule that saw the move may have given the item another behaviour.
    if (isFinished()) return;
    if (nextIndex_ >= static_cast<int>(path_->count())) arrive(true);
}

void ZuActiveWalkBehavior::describe(pf::ClassBuilder<ZuActiveWalkBehavior>& c) {
    c.field("path", &ZuActiveWalkBehavior::path_)
        .field("nextIndex", &ZuActiveWalkBehavior::nextIndex_)
        .field("lastTime", &ZuActiveWalkBehavior::lastTime_)
        .field("stopRequested", &ZuActiveWalkBehavior::stopRequested_)
        .field("isStalled", &ZuActiveWalkBehavior::isStalled_)
        .field("stalledAt", &ZuActiveWalkBehavior::stalledAt_)
        .op("path", &ZuActiveWalkBehavior::path);
}

}  // namespace demo
