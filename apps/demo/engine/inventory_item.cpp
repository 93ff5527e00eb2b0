/*
 * Converts between a running square index and a point on the grid, and uses this to place held
 * items and close gaps between them. No table of squares is kept: a square counts as taken when a
 * held item's position equals its computed point exactly. Adding searches from index 0, and
 * removing walks on from the freed index. The grid height has to be set first, as the index
 * arithmetic divides by it.
 */
#include "apps/demo/engine/inventory_item.h"

#include <cmath>

#include "apps/demo/engine/refusal.h"
#include "platform/graphics/transform.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuInventoryItem)

void ZuInventoryItem::setGridSize(pf::Size size) {
    zuRequirePositive(size.width, "gridSize.width");
    zuRequirePositive(size.height, "gridSize.height");
    gridSize_ = size;
}

void ZuInventoryItem::setGridHeight(int squares) {
    zuRequirePositive(squares, "gridHeight");
    gridHeight_ = squares;
}

pf::Point ZuInventoryItem::gridPositionAtIndex(int index) const {
    ZU_ASSERT(gridHeight_ >= 1, "The inventory %@ has no grid", this);
    // With a height of 3, index 4 lies in column 4 / 3 = 1 and row 4 % 3 = 1.
    return {gridOffset_.x + gridSize_.width * static_cast<float>(index / gridHeight_),
            gridOffset_.y + gridSize_.height * static_cast<float>(index % gridHeight_)};
}

int ZuInventoryItem::indexForGridPosition(pf::Point p) const {
    ZU_ASSERT(gridHeight_ >= 1 && gridSize_.width > 0 && gridSize_.height > 0, "The inventory %@ has no grid", this);
    // The inverse: row 1 in column 1 gives 1 + 1 * 3 = 4. Fractions of a square are cut off
    // towards zero.
    return static_cast<int>(std::trunc((p.y - gridOffset_.y) / gridSize_.height)) +
           static_cast<int>(std::trunc((p.x - gridOffset_.x) / gridSize_.width)) * gridHeight_;
}

ZuItem* ZuInventoryItem::itemInSquare(pf::Point p) const {
    for (const pf::Ref<ZuItem>& held : children())
        if (held->position().x == p.x && held->position().y == p.y) return held.get();
    return nullptr;
}

pf::Point ZuInventoryItem::nextFreePoint() const {
    for (int i = 0;; ++i) {
        pf::Point square = gridPositionAtIndex(i);
        if (!itemInSquare(square)) return square;
    }
}

void ZuInventoryItem::addContainedItemAtPosition(ZuItem* item, pf::Point) {
    pf::Point square = nextFreePoint();
    if (item->layer()) {
        item->layer()->setPosition(square);
        // Drops a scale left over from a walkable area in a former container.
        item->layer()->setTransform(pf::Transform3D{});
    }
    item->setPosition(square);
    ZuItem::addContainedItemAtPosition(item, square);
}

void ZuInventoryItem::removeContainedItem(ZuItem* item) {
    // Position and index are read first, since the base call may release the last reference to the
    // item.
    pf::Point previous = item->position();
    int index = indexForGridPosition(previous);
    ZuItem::removeContainedItem(item);
    // Each moved item frees its square for the next: removing index 1 of 0 to 4 shifts 2, 3 and 4
    // to 1, 2 and 3. The first empty square ends the walk.
    for (int j = index + 1;; ++j) {
        pf::Point square = gridPositionAtIndex(j);
        ZuItem* later = itemInSquare(square);
        if (!later) break;
        later->changeDisplayPositionWithoutCheckingForCollisions(previous);
        previous = square;
    }
}

void ZuInventoryItem::describe(pf::ClassBuilder<ZuInventoryItem>& c) {
    c.field("gridOffset", &ZuInventoryItem::gridOffset_)
        .field("gridSize", &ZuInventoryItem::gridSize_)
        .field("gridHeight", &ZuInventoryItem::gridHeight_)
        .op("gridPositionAtIndex:", &ZuInventoryItem::gridPositionAtIndex)
        .op("indexForGridPosition:", &ZuInventoryItem::indexForGridPosition)
        .op("itemInSquare:", &ZuInventoryItem::itemInSquare)
        .op("nextFreePoint", &ZuInventoryItem::nextFreePoint)
        .op("gridOffset", &ZuInventoryItem::gridOffset)
        .op("setGridOffset:", &ZuInventoryItem::setGridOffset)
        .op("gridSize", &ZuInventoryItem::gridSize)
        .op("setGridSize:", &ZuInventoryItem::setGridSize)
        .op("gridHeight", &ZuInventoryItem::gridHeight)
        .op("setGridHeight:", &ZuInventoryItem::setGridHeight);
}

}  // namespace demo
