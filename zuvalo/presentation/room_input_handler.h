#pragma once
// The room's input handler: taps walk the player or use an item, drags describe items, drag one item
// onto another, or place it.

#include "zuvalo/presentation/input_handler.h"

class ZuRoomInputHandler : public ZuBaseInputHandler {
    PF_OBJECT(ZuRoomInputHandler, ZuBaseInputHandler)
public:
    ZuRoomInputHandler() = default;

    static const ZuInputStateTable& stateTable();

    // The wrap layer is named "roomSuperlayer".
    void createLayers() override;
    void driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict, pf::Point point,
                                                      ZuInputEvent* event) override;

    void useQuickly(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void walk1(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void walk2(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void place(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);

private:
    static void describe(pf::ClassBuilder<ZuRoomInputHandler>& c);
};
