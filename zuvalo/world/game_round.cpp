// The round, the game clock, delayed sends and the pending-notification queue.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/layers/transaction.h"
#include "zuvalo/world/game.h"

namespace {

// After a long frame, a pause or at the first round the clock moves on by at most this much.
constexpr double kMaxRoundStep = 0.1;

// The round's layer changes show at once: one transaction with implicit animations off.
struct RoundTransaction {
    RoundTransaction() {
        pf::Transaction::begin();
        pf::Transaction::setDisableActions(true);
    }
    ~RoundTransaction() { pf::Transaction::commit(); }
    RoundTransaction(const RoundTransaction&) = delete;
    RoundTransaction& operator=(const RoundTransaction&) = delete;
};

}  // namespace

void ZuGame::display(pf::Object*) {
    pf::Ref<ZuGame> keep(this);
    double timestamp = link_->timestamp();
    currentTime_ += std::min(timestamp - previousTimestamp_, kMaxRoundStep);
    previousTimestamp_ = timestamp;

    pf::Ref<pf::Object> held;  // the view may show another context during the round
    ZuRoundContext* context = nullptr;
    pf::Ref<pf::Set> active;
    {
        RoundTransaction transaction;
        performDueSends();
        postPendingNotifications();
        held = currentContext();
        context = asRoundContext(held);
        active = updateActiveItems(context);
        tickExecutingScripts(context);
    }
    if (context) context->tick(currentTime_);
    pf::Ref<pf::Set> retired = std::exchange(activeLastRound_, active);
    if (retired && retired->retainCount() == 1) {  // held by no one else: filled again next round
        retired->beginRefilling();
        cachedSpareActiveSet_ = retired;
    }
}

void ZuGame::performDueSends() {
    // Sends queued meanwhile take part: one due now runs in this round, after those before it.
    while (ZuPendingSend* next = pendingSends_.earliest()) {
        if (currentTime_ < next->atTime()) break;
        pendingSends_.takeEarliest()->perform();
    }
}

void ZuGame::postPendingNotifications() {
    pf::Ref<pf::MutableArray> due = swapPendingNotifications();
    for (const pf::Ref<pf::Object>& n : due->items())
        if (auto* notification = pf::as<pf::Notification>(n.get()))
            pf::NotificationCenter::defaultCenter().post(notification);
}

// Which items joined and which left are told by marks on the items rather than by looking each up in
// the other set: one mark for "was active", a later one for "is active". Each item of either set is
// visited once to mark it and once to tick it; only leavers and joiners are visited again.
pf::Ref<pf::Set> ZuGame::updateActiveItems(ZuRoundContext* context) {
    static std::uint64_t lastMark = 0;
    const std::uint64_t wasActive = ++lastMark, isActive = ++lastMark;
    static const pf::Class& itemClass = ZuItem::staticClass();
    auto asItem = [](pf::Object* o) -> ZuItem* {
        if (!o) return nullptr;
        const pf::Class& cls = o->objClass();
        return &cls == &itemClass || cls.isSubclassOf(itemClass) ? static_cast<ZuItem*>(o) : nullptr;
    };

    pf::Ref<pf::Set> active = cachedSpareActiveSet_ ? std::exchange(cachedSpareActiveSet_, nullptr) : pf::Set::make();
    if (context) context->addActiveItems(active);
    active->finishRefilling();
    pf::Ref<pf::Set> previous = activeLastRound_;
    std::size_t leaving = 0;
    if (previous)
        for (const pf::Ref<pf::Object>& o : *previous)
            if (ZuItem* item = asItem(o.get())) {
                item->cachedRoundMark_ = wasActive;
                ++leaving;
            }
    // Borrowed from the new set, which no one else holds during the round.
    std::vector<ZuItem*> ticking;
    std::vector<pf::Ref<ZuItem>> joiners;
    ticking.reserve(active->count());
    for (const pf::Ref<pf::Object>& o : *active)
        if (ZuItem* item = asItem(o.get())) {
            if (item->cachedRoundMark_ == wasActive) --leaving;
            else joiners.emplace_back(item);
            item->cachedRoundMark_ = isActive;
            ticking.push_back(item);
        }
    if (leaving) {
        std::vector<pf::Ref<ZuItem>> leavers;
        leavers.reserve(leaving);
        for (const pf::Ref<pf::Object>& o : *previous)
            if (ZuItem* item = asItem(o.get()); item && item->cachedRoundMark_ == wasActive) leavers.emplace_back(item);
        for (const pf::Ref<ZuItem>& item : leavers) item->didBecomeInactive();
    }
    for (const pf::Ref<ZuItem>& item : joiners) item->didBecomeActive();
    for (ZuItem* item : ticking) item->tick(currentTime_);
    return active;
}

void ZuGame::tickExecutingScripts(ZuRoundContext* context) {
    pf::Ref<pf::Object> currentRoom(context ? context->room() : nullptr);
    // A script started here may add a copy; the copies that run now are those at the start.
    std::vector<pf::Ref<pf::Object>> scripts(executingScripts_->begin(), executingScripts_->end());
    for (const pf::Ref<pf::Object>& entry : scripts) {
        ZuRunningScript& script = asRunningScript(entry);
        pf::Ref<pf::Object> startRoom(script.activatedInRoom());
        if (startRoom && !startRoom->isEqual(currentRoom)) script.abort();
        else script.tick(currentTime_);
    }
}

void ZuGame::sendToReceiverSelectorWithObjectAfterDelay(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                                        double delay) {
    pendingSends_.insert(ZuPendingSend::create(receiver, selector, object, currentTime_ + delay));
}

void ZuGame::sendToReceiverSelectorWithObjectAfterRounds(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                                         int rounds) {
    ZuRoundCounter::create(receiver, selector, object, rounds + 1)->perform(nullptr);
}

void ZuGame::postNotificationAfterRounds(pf::Notification* notification, int rounds) {
    sendToReceiverSelectorWithObjectAfterRounds(this, pf::sel("internalPostNotification:"), notification, rounds);
}

void ZuGame::internalPostNotification(pf::Notification* notification) {
    if (notification) pf::NotificationCenter::defaultCenter().post(notification);
}

void ZuGame::addPendingNotification(pf::Notification* notification) {
    if (!notification) return;
    std::lock_guard<std::mutex> hold(pendingNotificationsLock_);
    pendingNotifications_->addObject(notification);
}

pf::Ref<pf::MutableArray> ZuGame::swapPendingNotifications() {
    std::lock_guard<std::mutex> hold(pendingNotificationsLock_);
    return std::exchange(pendingNotifications_, pf::MutableArray::make());
}
