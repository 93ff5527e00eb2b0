#pragma once
// An item that lays what it holds out on a grid: squares fill column by column, a new item takes
// the first free square and removing one moves every later item back one square.

#include "apps/demo/engine/item.h"

namespace demo {

class ZuInventoryItem final : public ZuItem {
    PF_OBJECT(ZuInventoryItem, ZuItem)
public:
    ZuInventoryItem() = default;

    pf::Point gridPositionAtIndex(int index) const;
    int indexForGridPosition(pf::Point p) const;
    // The first held item standing exactly on the point, or none.
    ZuItem* itemInSquare(pf::Point p) const;
    pf::Point nextFreePoint() const;
    // The position is ignored: the item goes to the first free square, unscaled.
    void addContainedItemAtPosition(ZuItem* item, pf::Point position) override;
    void removeContainedItem(ZuItem* item) override;
    // What the inventory holds is shown at its own size, wherever it stood before.
    bool scalesChildren() const override { return false; }

    pf::Point gridOffset() const { return gridOffset_; }
    void setGridOffset(pf::Point p) { gridOffset_ = p; }
    pf::Size gridSize() const { return gridSize_; }
    // Refuses a step that is not greater than 0 either way (refusal.h).
    void setGridSize(pf::Size size);
    int gridHeight() const { return gridHeight_; }
    // Refuses a height below 1 (refusal.h).
    void setGridHeight(int squares);

private:
    pf::Point gridOffset_;
    pf::Size gridSize_;
    int gridHeight_ = 0;
    static void describe(pf::ClassBuilder<ZuInventoryItem>& c);
};

}  // namespace demo
