/*
 * Holds delayed sends in a multimap keyed by due time, so the next one due is at the front, and
 * saving walks it from the back.
 */
#include "zuvalo/world/send_queue.h"

void ZuSendQueue::insert(pf::Ref<ZuPendingSend> send) {
    // The key is fixed at insertion: a send whose time changes later keeps its old place.
    double at = send->atTime();
    byTime_.emplace(at, std::move(send));
}

pf::Ref<ZuPendingSend> ZuSendQueue::takeEarliest() {
    if (byTime_.empty()) return nullptr;
    auto first = byTime_.begin();
    pf::Ref<ZuPendingSend> send = std::move(first->second);
    byTime_.erase(first);
    return send;
}

pf::Ref<pf::MutableArray> ZuSendQueue::latestFirst() const {
    auto list = pf::MutableArray::make();
    list->mutableItems().reserve(byTime_.size());
    for (auto it = byTime_.rbegin(); it != byTime_.rend(); ++it) list->addObject(it->second);
    return list;
}

ZuSendQueue ZuSendQueue::fromLatestFirst(const pf::Array* list) {
    ZuSendQueue q;
    if (!list) return q;
    const auto& items = list->items();
    // Walking backwards restores ties: A then B, both due at 5, are saved as B, A and inserted
    // again as A, B.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (auto* send = pf::as<ZuPendingSend>(it->get())) q.insert(pf::Ref<ZuPendingSend>(send));
        else pf::log("Pending sends: skipping %@, which is not a pending send", it->get());
    }
    return q;
}
