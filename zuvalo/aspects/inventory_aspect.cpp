/*
 * Places held items on grid squares and closes the gap when one leaves. Occupancy is stored
 * nowhere: a square is taken when a listed item's position equals the square's point exactly, so
 * the base's list and the items' position aspects are the shared state. Adding searches the
 * squares by index; removing turns the leaving item's point back into an index and walks on from
 * there. gridPositionAtIndex and indexForGridPosition must therefore stay inverse to each other.
 */
#include "zuvalo/aspects/inventory_aspect.h"

#include <cmath>
#include <limits>

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"

PF_DEFINE_CLASS(ZuInventoryAspect)

namespace {

// a / b truncated toward zero; 0 when the quotient is no whole number an int can hold (an unset
// square size divides by zero).
int truncatedQuotient(float a, float b) {
    float q = std::trunc(a / b);
    // Converting a float outside the range of int is undefined, hence the test before the cast.
    // The largest int becomes 2147483648 as a float, which is already too big, so the upper test
    // is >=.
    if (!std::isfinite(q) || q < static_cast<float>(std::numeric_limits<int>::min()) ||
        q >= static_cast<float>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(q);
}

bool samePoint(pf::Point a, pf::Point b) { return a.x == b.x && a.y == b.y; }

}  // namespace

void ZuInventoryAspect::init() {
    ZuContainerAspect::init();
    setSoundKey(pf::str("inventory"));
}

// With 3 squares per column, offset (10, 20) and squares of 40 by 50, index 4 is column 1, row 1,
// at (50, 70). indexForGridPosition takes that point back to 1 + 1 * 3 = 4.
pf::Point ZuInventoryAspect::gridPositionAtIndex(int index) const {
    int rows = squaresPerColumn();
    return {gridOffset_.x + gridSize_.width * static_cast<float>(index / rows),
            gridOffset_.y + gridSize_.height * static_cast<float>(index % rows)};
}

int ZuInventoryAspect::indexForGridPosition(pf::Point p) const {
    return truncatedQuotient(p.y - gridOffset_.y, gridSize_.height) +
           truncatedQuotient(p.x - gridOffset_.x, gridSize_.width) * squaresPerColumn();
}

ZuItem* ZuInventoryAspect::itemInSquare(pf::Point p) const {
    for (const pf::Ref<pf::Object>& entry : *containedItems()) {
        auto* held = static_cast<ZuItem*>(entry.get());
        if (samePoint(zuPosition(*held)->point(), p)) return held;
    }
    return nullptr;
}

pf::Point ZuInventoryAspect::nextFreePoint() const {
    // n items leave one of the first n + 1 squares free; only a grid whose squares coincide (an
    // unset square size) fills them all, and then the last of them serves.
    int count = static_cast<int>(containedItems()->count());
    // With three items on squares 0, 1 and 3, this stops at square 2.
    for (int i = 0; i < count; ++i) {
        pf::Point square = gridPositionAtIndex(i);
        if (!itemInSquare(square)) return square;
    }
    return gridPositionAtIndex(count);
}

void ZuInventoryAspect::addContainedItem(ZuItem* item) {
    ZU_ASSERT(item, "%@: cannot contain no item", this);
    // The item is placed before it is listed; otherwise its own old point could count as an
    // occupied square.
    zuPosition(*item)->setPoint(nextFreePoint());
    ZuContainerAspect::addContainedItem(item);
}

void ZuInventoryAspect::removeContainedItem(ZuContainedAspect* contained) {
    pf::Ref<ZuItem> removed(contained ? contained->item() : nullptr);
    if (!removed) {
        ZuContainerAspect::removeContainedItem(contained);
        return;
    }
    pf::Point freed = zuPosition(*removed)->point();
    int k = indexForGridPosition(freed);
    ZuContainerAspect::removeContainedItem(contained);
    // Each remaining item moves at most once, so a grid whose squares coincide cannot loop.
    int remaining = static_cast<int>(containedItems()->count());
    // With squares 0 to 4 filled and the item on 1 removed, the items on 2, 3 and 4 move to 1, 2
    // and 3, and the empty square 5 ends the walk.
    for (int j = k + 1; j <= k + remaining; ++j) {
        pf::Point square = gridPositionAtIndex(j);
        ZuItem* next = itemInSquare(square);
        if (!next) break;
        zuPosition(*next)->setPoint(freed);
        freed = square;
    }
}

void ZuInventoryAspect::describe(pf::ClassBuilder<ZuInventoryAspect>& c) {
    c.field("gridOffset", &ZuInventoryAspect::gridOffset_)
        .field("gridSize", &ZuInventoryAspect::gridSize_)
        .field("gridHeight", &ZuInventoryAspect::gridHeight_)
        .field("soundKey", &ZuInventoryAspect::soundKey_)
        .field("openPosition", &ZuInventoryAspect::openPosition_)
        .field("closedPosition", &ZuInventoryAspect::closedPosition_)
        .op("gridPositionAtIndex:", &ZuInventoryAspect::gridPositionAtIndex)
        .op("indexForGridPosition:", &ZuInventoryAspect::indexForGridPosition)
        .op("itemInSquare:", &ZuInventoryAspect::itemInSquare)
        .op("nextFreePoint", &ZuInventoryAspect::nextFreePoint)
        .op("setSoundKey:", &ZuInventoryAspect::setSoundKey)
        .op("openPosition", &ZuInventoryAspect::openPosition)
        .op("setOpenPosition:", &ZuInventoryAspect::setOpenPosition)
        .op("closedPosition", &ZuInventoryAspect::closedPosition)
        .op("setClosedPosition:", &ZuInventoryAspect::setClosedPosition);
}
