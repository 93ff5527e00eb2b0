/*
 * Runs a room's clicks and drags through a state table and keeps the room's layer inside a wrapper
 * layer. The table is the engine's with two cells replaced, and the actions defined here each post
 * one notification through the base class. createLayers builds the wrapper at init and again after
 * decoding; between those, changeToRoom swaps only the layer inside, so a holder of the wrapper
 * needs no update.
 */
#include "apps/demo/engine/input/room_input_handler.h"

#include "apps/demo/engine/event_names.h"
#include "zuvalo/presentation/room_input_handler.h"

namespace demo {

PF_DEFINE_CLASS(ZuRoomInputHandler)

// The engine's room table, but a tap on a usable item looks at it and a double tap uses it.
const ZuInputStateTable& ZuRoomInputHandler::stateTable() {
    static const ZuInputStateTable table = [] {
        constexpr std::size_t kTargetOnly = 1;
        // The leading :: selects the engine's class of the same name. Without it the call would
        // re-enter this function while its static table is still being built.
        ZuInputStateTable t = ::ZuRoomInputHandler::stateTable();
        t[kZuSingleClick][kTargetOnly] = "look:point:event:";
        t[kZuDoubleClick][kTargetOnly] = zu_actions::use;
        return t;
    }();
    return table;
}

void ZuRoomInputHandler::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuBaseInputHandler::adjustEncodeKeyList(cls, keys);
    // describe registers the wrapper as a field, so its key is taken out of the list the base
    // class fills.
    keys->removeObject(pf::str("roomSuperlayer"));
}

void ZuRoomInputHandler::initWithContext(pf::Object* context) {
    ZuBaseInputHandler::initWithContext(context);
    createLayers();
}

void ZuRoomInputHandler::createLayers() {
    roomSuperlayer_ = pf::make<ZuWrapLayer>();
    roomSuperlayer_->setAnchorPoint({0, 0});
    roomSuperlayer_->setValueForKey(pf::str("roomSuperlayer"), "ZuName");
    if (ZuItem* room = item(); room && room->layer()) roomSuperlayer_->addWrappedLayer(room->layer());
}

void ZuRoomInputHandler::awakeFromCoder() {
    ZuBaseInputHandler::awakeFromCoder();
    // Comes after the base class has woken, as it reads item() to find the layer to wrap.
    createLayers();
}

void ZuRoomInputHandler::changeToRoom(ZuItem* room) {
    // The same room again leaves the layers untouched. A null room is accepted and leaves the
    // wrapper empty.
    if (room == item()) return;
    roomSuperlayer_->removeWrappedLayer();
    if (room && room->layer()) roomSuperlayer_->addWrappedLayer(room->layer());
    setItem(room);
}

void ZuRoomInputHandler::driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict,
                                                                      pf::Point point, ZuInputEvent* event) {
    // Passes this class's own table to the shared driver, so the two replaced cells take effect.
    driveStateMachineEventTypeDictPointEvent(stateTable(), type, dict, point, event);
}

void ZuRoomInputHandler::walk1(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    // The notification is about the target, with the source role sent along by the base class.
    postObjectDictPointEvent(kZuWalkToEvent, role(dict, kZuTargetKey), dict, point, event);
}

void ZuRoomInputHandler::walk2(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postObjectDictPointEvent(kZuWalkQuicklyToEvent, role(dict, kZuTargetKey), dict, point, event);
}

void ZuRoomInputHandler::place(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    // Unlike the walks, this is about the source: dropping a key on the floor reports the key, at
    // the drop point.
    postObjectDictPointEvent(kZuPlaceItemEvent, role(dict, kZuSrcKey), dict, point, event);
}

void ZuRoomInputHandler::describe(pf::ClassBuilder<ZuRoomInputHandler>& c) {
    c.field("roomSuperlayer", &ZuRoomInputHandler::roomSuperlayer_)
        .classOp("adjustEncodeKeyList:", &ZuRoomInputHandler::adjustEncodeKeyList)
        .op("createLayers", &ZuRoomInputHandler::createLayers)
        .op("awakeFromCoder", &ZuRoomInputHandler::awakeFromCoder)
        .op("changeToRoom:", &ZuRoomInputHandler::changeToRoom)
        .op("roomSuperlayer", &ZuRoomInputHandler::roomSuperlayer)
        .op("walk1:point:event:", &ZuRoomInputHandler::walk1)
        .op("walk2:point:event:", &ZuRoomInputHandler::walk2)
        .op("place:point:event:", &ZuRoomInputHandler::place);
}

}  // namespace demo
