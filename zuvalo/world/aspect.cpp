/*
 * Keeps an aspect's link to its item and the game time of its last change, the stamp that
 * ifChangedFunc compares. An item is joined through setNestedIn, which leaves the chain work to
 * the item's addAspect, and left through removeFromItem.
 */
#include "zuvalo/world/aspect.h"

#include <cstdint>

#include "platform/runtime/builder.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuAspect)

namespace {

double gameTimeNow() {
    ZuGame* game = ZuGame::game();
    return game ? game->currentTime() : 0;
}

}  // namespace

// For address 0x10010 the shift gives 4097 and the remainder is 2, printed as 002; the largest
// remainder, 4094, is ffe and still fits the three digits.
unsigned zuIdentityTag(const void* object) {
    return static_cast<unsigned>((reinterpret_cast<std::intptr_t>(object) >> 4) % 4095);
}

void ZuAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    // Neither link is saved as such: nestedIn stands in for both, because setting it rebuilds the
    // chain through addAspect.
    keys->removeObject(pf::str("item"));
    keys->removeObject(pf::str("next"));
    keys->addObject(pf::str("nestedIn"));
    ZuDiffCoding::adjustEncodeKeyList(cls, keys);
}

void ZuAspect::sharedInit() { lastChange_ = gameTimeNow(); }

void ZuAspect::init() {
    ZuDiffCoding::init();
    sharedInit();
}

void ZuAspect::setDirty() { lastChange_ = gameTimeNow(); }

void ZuAspect::didAddToItem(ZuItem* item) { item_ = item; }

void ZuAspect::removeFromItem() {
    // The chain may hold the last reference, and item_ is still written after removeAspect.
    pf::Ref<ZuAspect> keep(this);
    if (ZuItem* owner = item()) owner->removeAspect(this);
    item_ = nullptr;
}

void ZuAspect::didBecomeInactive() { setDirty(); }

std::string ZuAspect::description() const {
    return pf::format("%s(%@):%03x", objClass().name(), item(), zuIdentityTag(this));
}

ZuItem* ZuAspect::item() const { return item_.get(); }
void ZuAspect::setItem(ZuItem* item) { item_ = item; }

ZuItem* ZuAspect::nestedIn() const { return item(); }

void ZuAspect::setNestedIn(ZuItem* item) {
    ZuItem* current = this->item();
    if (current == item) return;
    // An aspect cannot move straight from one item to another; removeFromItem has to come first.
    // Passing null while it has an item is refused as well.
    ZU_ASSERT(!current, "Aspect is already nested in %@", current);
    if (item) item->addAspect(this);
}

void ZuAspect::describe(pf::ClassBuilder<ZuAspect>& c) {
    c.field("lastChange", &ZuAspect::lastChange_)
        .field("item", &ZuAspect::item_)
        .field("next", &ZuAspect::next_)
        .classOp("adjustEncodeKeyList:", &ZuAspect::adjustEncodeKeyList)
        .op("sharedInit", &ZuAspect::sharedInit)
        .op("setDirty", &ZuAspect::setDirty)
        .op("didAddToItem:", &ZuAspect::didAddToItem)
        .op("removeFromItem", &ZuAspect::removeFromItem)
        .op("didBecomeActive", &ZuAspect::didBecomeActive)
        .op("didBecomeInactive", &ZuAspect::didBecomeInactive)
        .op("tick:", &ZuAspect::tick)
        .op("nestedIn", &ZuAspect::nestedIn)
        .op("setNestedIn:", &ZuAspect::setNestedIn)
        .op("lastChange", &ZuAspect::lastChange)
        .op("item", &ZuAspect::item)
        .op("setItem:", &ZuAspect::setItem)
        .op("next", &ZuAspect::next)
        .op("setNext:", &ZuAspect::setNext);
}
