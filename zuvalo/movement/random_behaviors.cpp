/*
 * Runs a behaviour chosen by chance, or a fixed one after a wait of varied length. Both running
 * classes use the composite base: a tick goes to the running sub-behaviour, or else tries to start
 * one. The list picks at that moment, while the delay draws its waiting time once on activation. A
 * finished sub-behaviour finishes its owner as well.
 */
#include "zuvalo/movement/random_behaviors.h"

#include "gellwin/arrays.h"
#include "gellwin/random.h"
#include "platform/runtime/builder.h"
#include "zuvalo/movement/behavior_config.h"
#include "zuvalo/movement/randomizable_number.h"

PF_DEFINE_CLASS(ZuPickRandomFromListBehavior)
PF_DEFINE_CLASS(ZuActivePickRandomFromListBehavior)
PF_DEFINE_CLASS(ZuStartAfterRandomTimeBehavior)
PF_DEFINE_CLASS(ZuActiveStartAfterRandomTimeBehavior)

namespace {

const pf::Array& pairAt(const pf::Array& pairs, std::size_t i) {
    auto* pair = pf::as<pf::Array>(pairs.objectAtIndex(i));
    // Checked as the walk reaches each pair, so an entry behind the chosen one is not looked at;
    // elements beyond the second are ignored.
    ZU_ASSERT(pair && pair->count() >= 2, "%@ is no pair of a percentage and a behaviour", pairs.objectAtIndex(i));
    return *pair;
}

ZuBehavior* behaviorOfPair(const pf::Array& pair) {
    pf::Object* second = gw::_1(pair);
    auto* behavior = pf::as<ZuBehavior>(second);
    // An empty second entry is allowed and means that nothing is started.
    ZU_ASSERT(behavior || !second, "%@ is no behaviour", second);
    return behavior;
}

}  // namespace

ZuBehavior* ZuPickRandomFromListBehavior::pickBehavior() const {
    if (!behaviorsByProbability_ || behaviorsByProbability_->count() == 0) return nullptr;
    const pf::Array& pairs = *behaviorsByProbability_;
    long r = gwRandom() % 100;
    long long sum = 0;
    for (std::size_t i = 0; i < pairs.count(); ++i) {
        const pf::Array& pair = pairAt(pairs, i);
        // A percentage may be a randomizable number, so its share can differ from pick to pick.
        sum += zuIntValue(gw::_0(pair));
        // With percentages 30 and 70, r = 30 takes the first pair and r = 31 the second.
        if (sum >= r) return behaviorOfPair(pair);
    }
    // Reached when the percentages sum to less than r: 20 and 30 with r = 80 give the second pair.
    return behaviorOfPair(pairAt(pairs, pairs.count() - 1));
}

void ZuPickRandomFromListBehavior::describe(pf::ClassBuilder<ZuPickRandomFromListBehavior>& c) {
    c.field("behaviorsByProbability", &ZuPickRandomFromListBehavior::behaviorsByProbability_)
        .op("pickBehavior", &ZuPickRandomFromListBehavior::pickBehavior)
        .op("behaviorsByProbability", &ZuPickRandomFromListBehavior::behaviorsByProbability)
        .op("setBehaviorsByProbability:", &ZuPickRandomFromListBehavior::setBehaviorsByProbability);
}

void ZuActivePickRandomFromListBehavior::tick(double time) {
    if (tickSubBehavior(time)) return;
    // When nothing could be started, the next tick picks again.
    startSubBehavior(zuConfigOf<ZuPickRandomFromListBehavior>(*this).pickBehavior());
}

void ZuActivePickRandomFromListBehavior::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool) {
    // A report from a behaviour that is no longer held must not release the one now running.
    if (behavior == activeBehavior()) releaseSubBehavior();
    didFinishUnlessRepeat(true);
}

void ZuStartAfterRandomTimeBehavior::init() {
    ZuBehavior::init();
    waitTime_ = 1.0;
}

void ZuStartAfterRandomTimeBehavior::describe(pf::ClassBuilder<ZuStartAfterRandomTimeBehavior>& c) {
    c.field("waitTime", &ZuStartAfterRandomTimeBehavior::waitTime_)
        .field("waitTimeRandomization", &ZuStartAfterRandomTimeBehavior::waitTimeRandomization_)
        .field("behavior", &ZuStartAfterRandomTimeBehavior::behavior_)
        .op("waitTime", &ZuStartAfterRandomTimeBehavior::waitTime)
        .op("setWaitTime:", &ZuStartAfterRandomTimeBehavior::setWaitTime)
        .op("waitTimeRandomization", &ZuStartAfterRandomTimeBehavior::waitTimeRandomization)
        .op("setWaitTimeRandomization:", &ZuStartAfterRandomTimeBehavior::setWaitTimeRandomization)
        .op("behavior", &ZuStartAfterRandomTimeBehavior::behavior)
        .op("setBehavior:", &ZuStartAfterRandomTimeBehavior::setBehavior);
}

void ZuActiveStartAfterRandomTimeBehavior::activate() {
    ZuActiveBehavior::activate();
    const auto& config = zuConfigOf<ZuStartAfterRandomTimeBehavior>(*this);
    // Drawn once, so the ticks compare against a fixed value. A wait of 2 with randomization 0.25
    // gives 1.5 to 2.48 seconds.
    randomizedWaitTime_ = randomizeTime(config.waitTime(), config.waitTimeRandomization());
}

void ZuActiveStartAfterRandomTimeBehavior::tick(double time) {
    if (tickSubBehavior(time)) return;
    if (time - startTime() >= randomizedWaitTime_)
        startSubBehavior(zuConfigOf<ZuStartAfterRandomTimeBehavior>(*this).behavior());
}

void ZuActiveStartAfterRandomTimeBehavior::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool) {
    finishWithSubBehavior(behavior);
}

void ZuActiveStartAfterRandomTimeBehavior::describe(pf::ClassBuilder<ZuActiveStartAfterRandomTimeBehavior>& c) {
    c.field("randomizedWaitTime", &ZuActiveStartAfterRandomTimeBehavior::randomizedWaitTime_)
        .op("randomizedWaitTime", &ZuActiveStartAfterRandomTimeBehavior::randomizedWaitTime);
}
