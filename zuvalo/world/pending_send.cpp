/*
 * Performs delayed sends and checks those that come back from a save. Libraries first register the
 * operations they queue; decoding a send or a counter then looks its operation up in the table for
 * its kind of delay and fails on a mismatch. A round counter waits by queuing itself with the game
 * again and again until its count is out, then sends its own operation.
 */
#include "zuvalo/world/pending_send.h"

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuPendingSend)
PF_DEFINE_CLASS(ZuRoundCounter)

namespace {

// The round counter's next step falls due in the next round: every round advances the clock by more.
constexpr double kNextRound = 0.0001;

// An operation a program queues, with the class of the receiver that queues it and of its argument.
struct QueuedOperation {
    std::string receiverClass;
    std::string argumentClass;  // "" for no argument
};

// Being allowed by time does not allow an operation by rounds, as each delay has its own table.
// The tables are made on first use, so registration may run at any point of start-up.
std::map<std::string, QueuedOperation>& allowedOperations(ZuSendDelay delay) {
    static std::map<std::string, QueuedOperation> byTime, byRounds;
    return delay == ZuSendDelay::ByTime ? byTime : byRounds;
}

bool isKindOfClassNamed(const pf::Object* object, std::string_view name) {
    return object && object->objClass().isSubclassOfClassNamed(name);
}

// Checks the operation first, then the receiver, then the argument. A null receiver fails the
// class test before it is asked whether it responds.
void checkQueuedOperation(const char* kind, ZuSendDelay delay, const pf::Object* receiver, pf::Sel selector,
                          const pf::Object* object) {
    const std::string name = selector.isNull() ? std::string("(none)") : selector.name();
    const auto& allowed = allowedOperations(delay);
    auto op = allowed.find(name);
    // The checks below read op, so they rely on pf::fail not returning.
    if (op == allowed.end()) pf::fail(pf::format("%s: the saved operation %s is not one the game queues", kind, name));
    if (!isKindOfClassNamed(receiver, op->second.receiverClass) ||
        !pf::respondsToSelector(receiver, selector))
        pf::fail(pf::format("%s: the saved operation %s goes to %@, not to a %s", kind, name, receiver,
                            op->second.receiverClass));
    const std::string& argument = op->second.argumentClass;
    // With no argument class the object must be null; otherwise null fails too. A counter queued
    // under "perform:" with "" therefore passes only with a null object.
    if (argument.empty() ? object != nullptr : !isKindOfClassNamed(object, argument))
        pf::fail(pf::format("%s: the saved operation %s has the argument %@, not %s", kind, name, object,
                            argument.empty() ? std::string("none") : argument));
}

// An operation without arguments drops the object; one with an argument receives it even when it
// is null.
void send(pf::Object* receiver, pf::Sel selector, pf::Object* object) {
    if (selector.argumentCount() == 0) pf::perform(receiver, selector);
    else pf::perform(receiver, selector, {object});
}

}  // namespace

// One entry is kept per selector and delay: registering the same pair again replaces the classes
// given before. It must happen before a save that names the operation is decoded.
void zuAllowQueuedOperation(ZuSendDelay delay, const std::string& selector, const std::string& receiverClass,
                            const std::string& argumentClass) {
    allowedOperations(delay)[selector] = {receiverClass, argumentClass};
}

// A receiver without isAlive counts as alive, and so does one whose answer is not a number.
bool zuReceiverIsAlive(pf::Object* receiver) {
    static const pf::Sel isAlive = pf::sel("isAlive");
    if (!receiver) return false;
    if (!pf::respondsToSelector(receiver, isAlive)) return true;
    pf::Ref<pf::Object> answer = pf::perform(receiver, isAlive);
    auto* alive = pf::as<pf::Number>(answer.get());
    return !alive || alive->boolValue();
}

pf::Ref<ZuPendingSend> ZuPendingSend::create(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                             double atTime) {
    auto s = pf::make<ZuPendingSend>();
    s->receiver_ = receiver;
    s->selector_ = selector;
    s->object_ = object;
    s->atTime_ = atTime;
    return s;
}

void ZuPendingSend::perform() {
    // Holds the send until the operation returns, even if its last other owner lets go of it
    // meanwhile.
    pf::Ref<ZuPendingSend> keep(this);
    if (zuReceiverIsAlive(receiver_)) send(receiver_, selector_, object_);
}

// The fields must be decoded before they can be checked. Sends made by create are not checked.
void ZuPendingSend::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    checkQueuedOperation("ZuPendingSend", ZuSendDelay::ByTime, receiver_, selector_, object_);
}

void ZuPendingSend::describe(pf::ClassBuilder<ZuPendingSend>& c) {
    c.field("receiver", &ZuPendingSend::receiver_)
        .field("selector", &ZuPendingSend::selector_)
        .field("object", &ZuPendingSend::object_)
        .field("atTime", &ZuPendingSend::atTime_)
        .op("perform", &ZuPendingSend::perform)
        .op("isEarlierThan:", &ZuPendingSend::isEarlierThan)
        .op("receiver", &ZuPendingSend::receiver)
        .op("setReceiver:", &ZuPendingSend::setReceiver)
        .op("selector", &ZuPendingSend::selector)
        .op("setSelector:", &ZuPendingSend::setSelector)
        .op("object", &ZuPendingSend::object)
        .op("setObject:", &ZuPendingSend::setObject)
        .op("atTime", &ZuPendingSend::atTime)
        .op("setAtTime:", &ZuPendingSend::setAtTime);
}

pf::Ref<ZuRoundCounter> ZuRoundCounter::create(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                               int roundsRemaining) {
    auto c = pf::make<ZuRoundCounter>();
    c->receiver_ = receiver;
    c->selector_ = selector;
    c->object_ = object;
    c->roundsRemaining_ = roundsRemaining;
    return c;
}

// With a count of 2, the first two calls lower it to 1 and 0 and queue another step, and the third
// sends. A count of 0 or less sends at the first call. The receiver is asked at each step, so the
// countdown ends early once it is no longer alive.
void ZuRoundCounter::perform(pf::Object*) {
    pf::Ref<ZuRoundCounter> keep(this);
    if (!zuReceiverIsAlive(receiver_)) return;
    if (roundsRemaining_ > 0) {
        --roundsRemaining_;
        ZuGame* game = ZuGame::game();
        // The null argument fits the entry for "perform:", which takes none, so a waiting step can
        // be saved and decoded. Without a current game no further step is queued.
        if (game) game->sendToReceiverSelectorWithObjectAfterDelay(this, pf::sel("perform:"), nullptr, kNextRound);
        return;
    }
    send(receiver_, selector_, object_);
}

// Checks the operation the counter will finally send, not the "perform:" that drives it, which is
// checked by the pending send holding it.
void ZuRoundCounter::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    checkQueuedOperation("ZuRoundCounter", ZuSendDelay::ByRounds, receiver_, selector_, object_);
}

void ZuRoundCounter::describe(pf::ClassBuilder<ZuRoundCounter>& c) {
    // Only the count has a setter here; receiver, selector and object are fixed by create or
    // decoding.
    c.field("receiver", &ZuRoundCounter::receiver_)
        .field("selector", &ZuRoundCounter::selector_)
        .field("object", &ZuRoundCounter::object_)
        .field("roundsRemaining", &ZuRoundCounter::roundsRemaining_)
        .op("perform:", &ZuRoundCounter::perform)
        .op("receiver", &ZuRoundCounter::receiver)
        .op("selector", &ZuRoundCounter::selector)
        .op("object", &ZuRoundCounter::object)
        .op("roundsRemaining", &ZuRoundCounter::roundsRemaining)
        .op("setRoundsRemaining:", &ZuRoundCounter::setRoundsRemaining);
}
