#pragma once
// The game's delayed sends in the order they fall due; equal times keep the order of their requests.
// Saved and read as a list, latest first, where among equal times the send requested earlier stands
// nearer the end.

#include <map>

#include "zuvalo/world/pending_send.h"

class ZuSendQueue {
public:
    void insert(pf::Ref<ZuPendingSend> send);
    bool empty() const { return byTime_.empty(); }
    std::size_t size() const { return byTime_.size(); }
    ZuPendingSend* earliest() const { return byTime_.empty() ? nullptr : byTime_.begin()->second.get(); }
    pf::Ref<ZuPendingSend> takeEarliest();

    pf::Ref<pf::MutableArray> latestFirst() const;
    // Entries that are not pending sends are left out with a log line.
    static ZuSendQueue fromLatestFirst(const pf::Array* list);

private:
    // Equal keys are kept in insertion order.
    std::multimap<double, pf::Ref<ZuPendingSend>> byTime_;
};

// A ZuSendQueue field reads and writes as its latest-first list.
template <>
struct pf::Boxing<ZuSendQueue> {
    static std::string code() { return objectCode<MutableArray>(); }
    static Ref<Object> box(const ZuSendQueue& q) { return q.latestFirst(); }
    static ZuSendQueue unbox(Object* o) {
        if (o && !as<Array>(o)) failUnbox("a list of pending sends", o);
        return ZuSendQueue::fromLatestFirst(as<Array>(o));
    }
    static constexpr Ownership ownership = Ownership::Strong;
};
