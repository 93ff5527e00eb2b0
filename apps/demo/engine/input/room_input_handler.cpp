#include "apps/demo/engine/input/room_input_handler.h"

#include "apps/demo/engine/event_names.h"

namespace demo {

PF_DEFINE_CLASS(ZuRoomInputHandler)

namespace {

using namespace zu_actions;
constexpr const char* look = "look:point:event:";
constexpr const char* walk1 = "walk1:point:event:";
constexpr const char* walk2 = "walk2:point:event:";
constexpr const char* place = "place:point:event:";

// Columns: none, target, old, old + target, source, source + target, source + old, all three.
// A tap on a usable item looks at it and a double tap uses it.
constexpr ZuInputStateTable kRoomTable = {{
    {walk1, look, nA, nA, nA, nA, nA, nA},                                                // single click
    {walk2, use, nA, nA, nA, nA, nA, nA},                                                 // double click
    {none, startDrag, nA, nA, nA, nA, nA, nA},                                            // drag start
    {none, describeItem, offDescribe, describeItem, none, aboutUseW, offUseW, aboutUseW},  // drag move
    {none, none, offDescribe, offDescribe, place, useW, offUseW, useW},                   // drop
    {none, none, offDescribe, offDescribe, none, offUseW, offUseW, offUseW},              // drag cancelled
    {none, none, none, none, none, none, none, none},                                     // ignore
}};

}  // namespace

const ZuInputStateTable& ZuRoomInputHandler::stateTable() { return kRoomTable; }

void ZuRoomInputHandler::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuBaseInputHandler::adjustEncodeKeyList(cls, keys);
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
    createLayers();
}

void ZuRoomInputHandler::changeToRoom(ZuItem* room) {
    if (room == item()) return;
    roomSuperlayer_->removeWrappedLayer();
    if (room && room->layer()) roomSuperlayer_->addWrappedLayer(room->layer());
    setItem(room);
}

void ZuRoomInputHandler::driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict,
                                                                      pf::Point point, ZuInputEvent* event) {
    driveStateMachineEventTypeDictPointEvent(kRoomTable, type, dict, point, event);
}

void ZuRoomInputHandler::walk1(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postObjectDictPointEvent(kZuWalkToEvent, role(dict, kZuTargetKey), dict, point, event);
}

void ZuRoomInputHandler::walk2(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    postObjectDictPointEvent(kZuWalkQuicklyToEvent, role(dict, kZuTargetKey), dict, point, event);
}

void ZuRoomInputHandler::place(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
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
