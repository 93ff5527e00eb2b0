#pragma once
// The room's input handler of the earlier generation: it keeps the room's layer under a wrapper
// layer and drives the Demo's room table. A tap on the floor walks the player there, a tap on a
// usable item looks at it and a double tap uses it; drags describe items, drag one onto another,
// or place the dragged item.

#include "apps/demo/engine/input/base_input_handler.h"
#include "zuvalo/presentation/wrap_layer.h"

namespace demo {

class ZuRoomInputHandler final : public ZuBaseInputHandler {
    PF_OBJECT(ZuRoomInputHandler, ZuBaseInputHandler)
public:
    ZuRoomInputHandler() = default;

    static const ZuInputStateTable& stateTable();
    // The wrapper layer is rebuilt, never saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    void initWithContext(pf::Object* context) override;
    // A new wrapper named "roomSuperlayer", wrapping the room's layer when there is one.
    void createLayers();
    void awakeFromCoder() override;
    // The new room's layer takes the old one's place under the wrapper.
    void changeToRoom(ZuItem* room);
    void driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict, pf::Point point,
                                                      ZuInputEvent* event) override;

    void walk1(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void walk2(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void place(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);

    ZuWrapLayer* roomSuperlayer() const { return roomSuperlayer_.get(); }

private:
    pf::Ref<ZuWrapLayer> roomSuperlayer_;
    static void describe(pf::ClassBuilder<ZuRoomInputHandler>& c);
};

}  // namespace demo
