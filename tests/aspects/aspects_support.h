#pragma once
// A started headless game with the basic aspects registered, and helpers to build small worlds in
// code or from a few lines of description text.

#include <string>
#include <vector>

#include "tests/support/description_folder.h"
#include "tests/support/logs.h"
#include "tests/support/world_test.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"

class AspectsTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ZuPositionAspect* positionOf(ZuItem* item) { return zuPosition(*item); }
    // A registered item with a sprite aspect, shown in the player's view, so that it is active from
    // the next round on.
    ZuItem* makeShownItem(const std::string& name);
    // A room shown in the player's view.
    ZuItem* makeRoom(const std::string& name);
    // Gives the item a current sprite whose shape is the rectangle, in the item's own layer.
    void showRect(ZuItem* item, pf::Rect rect, float depthOffset = 0);
    // A walkable area at the point of the room, its sprite the rectangle from there.
    ZuItem* makeWalkableArea(const std::string& name, ZuItem* room, pf::Rect rect, float backScale,
                             float frontScale);

    // The names of the items the container holds, in order, separated by spaces.
    static std::string namesIn(const ZuContainerAspect* container);

    // Writes the text as the file in a fresh folder, makes that folder the load folder and reads
    // the file into the game.
    void loadText(const std::string& fileName, const std::string& text);
    DescriptionFolder descriptions{"zu_aspects"};

private:
    LogCapture log_;

protected:
    // Log lines written since the test began.
    std::vector<std::string>& logged = log_.lines();
};
