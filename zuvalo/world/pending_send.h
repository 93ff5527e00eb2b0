#pragma once
// Delayed sends: by game time (ZuPendingSend) and by a count of rounds (ZuRoundCounter). A send to a
// receiver that answers isAlive NO is dropped.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

class ZuPendingSend final : public ZuCodingReflective {
    PF_OBJECT(ZuPendingSend, ZuCodingReflective)
public:
    ZuPendingSend() = default;
    static pf::Ref<ZuPendingSend> create(pf::Object* receiver, pf::Sel selector, pf::Object* object, double atTime);

    // Sends the operation unless the receiver says it is no longer alive.
    void perform();
    // A saved send decodes only as an operation allowed for sends by time (below), to a receiver
    // and with an argument of the kinds allowed with it. Anything else is a decoding error.
    void initWithCoder(pf::Coder& coder) override;
    bool isEarlierThan(const ZuPendingSend* other) const { return other->atTime_ > atTime_; }

    pf::Object* receiver() const { return receiver_.get(); }
    void setReceiver(pf::Object* receiver) { receiver_ = receiver; }
    pf::Sel selector() const { return selector_; }
    void setSelector(pf::Sel selector) { selector_ = selector; }
    pf::Object* object() const { return object_.get(); }
    void setObject(pf::Object* object) { object_ = object; }
    double atTime() const { return atTime_; }
    void setAtTime(double atTime) { atTime_ = atTime; }

private:
    pf::Ref<pf::Object> receiver_;
    pf::Sel selector_;
    pf::Ref<pf::Object> object_;
    double atTime_ = 0;
    static void describe(pf::ClassBuilder<ZuPendingSend>& c);
};

class ZuRoundCounter final : public ZuCodingReflective {
    PF_OBJECT(ZuRoundCounter, ZuCodingReflective)
public:
    ZuRoundCounter() = default;
    static pf::Ref<ZuRoundCounter> create(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                          int roundsRemaining);

    // One step of the countdown: count down and come back next round, or send when the count is out.
    void perform(pf::Object* ignored);
    // A saved counter decodes only as an operation allowed for sends by rounds (below).
    void initWithCoder(pf::Coder& coder) override;

    pf::Object* receiver() const { return receiver_.get(); }
    pf::Sel selector() const { return selector_; }
    pf::Object* object() const { return object_.get(); }
    int roundsRemaining() const { return roundsRemaining_; }
    void setRoundsRemaining(int rounds) { roundsRemaining_ = rounds; }

private:
    pf::Ref<pf::Object> receiver_;
    pf::Sel selector_;
    pf::Ref<pf::Object> object_;
    int roundsRemaining_ = 0;
    static void describe(pf::ClassBuilder<ZuRoundCounter>& c);
};

// The operations that saved delayed sends may name: each library allows those it queues itself, with
// the class (a superclass included) of the receiver that queues it and of its argument ("" for none).
// The world allows "perform:" to a ZuRoundCounter by time, and "dispatch" to a ZuNotification and
// "internalPostNotification:" with a Notification to the ZuGame by rounds.
enum class ZuSendDelay { ByTime, ByRounds };
void zuAllowQueuedOperation(ZuSendDelay delay, const std::string& selector, const std::string& receiverClass,
                            const std::string& argumentClass = "");

// Whether a delayed send may still go to the receiver: none never, one that answers isAlive by its answer.
bool zuReceiverIsAlive(pf::Object* receiver);
