/*
 * Turns room input into game events by way of a state table. The caller supplies an event type and
 * a dictionary of item roles; the shared state machine of the base class works on kRoomTable,
 * whose cells name actions by selector. The four actions defined here read their items from the
 * dictionary, may mark the event as quick, and post a world event with the same dictionary, point
 * and event.
 */
#include "zuvalo/presentation/room_input_handler.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuRoomInputHandler)

namespace {

using namespace zu_actions;
// These selectors must stay equal to the names registered in describe.
constexpr const char* walk1 = "walk1:point:event:";
constexpr const char* walk2 = "walk2:point:event:";
constexpr const char* useQuickly = "useQuickly:point:event:";
constexpr const char* place = "place:point:event:";

// Columns: none, target, old, old + target, source, source + target, source + old, all three.
constexpr ZuInputStateTable kRoomTable = {{
    {walk1, use, nA, nA, nA, nA, nA, nA},                                       // single click
    {walk2, useQuickly, nA, nA, nA, nA, nA, nA},                                // double click
    {none, startDrag, nA, nA, nA, nA, nA, nA},                                  // drag start
    {none, describeItem, offDescribe, describeItem, none, aboutUseW, offUseW, aboutUseW},  // drag move
    {none, none, offDescribe, offDescribe, place, useW, offUseW, useW},         // drop
    {none, none, offDescribe, offDescribe, none, offUseW, offUseW, offUseW},    // drag cancelled
    {none, none, none, none, none, none, none, none},                           // ignore
}};

}  // namespace

const ZuInputStateTable& ZuRoomInputHandler::stateTable() { return kRoomTable; }

void ZuRoomInputHandler::createLayers() {
    // The base call comes first, so the name goes to the wrap layer that stands once the layers
    // are made.
    ZuBaseInputHandler::createLayers();
    wraplayer()->setValueForKey(pf::str("roomSuperlayer"), "ZuName");
}

void ZuRoomInputHandler::driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict,
                                                                      pf::Point point, ZuInputEvent* event) {
    // Rows are gestures and columns are the roles present: a drop with only a source gives place,
    // while a drop with source and target gives useW.
    driveStateMachineEventTypeDictPointEvent(kRoomTable, type, dict, point, event);
}

void ZuRoomInputHandler::useQuickly(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    ZuItem* target = role(dict, kZuTargetKey);
    // An unusable target ends the action before the event is marked or anything is posted.
    if (!isUsableItem(target)) return;
    // Set before posting, so whoever receives the event already finds it marked quick.
    event->setPerformQuickly(true);
    postObjectDictPointEvent(kZuUseItemBeforeApproachEvent, target, dict, point, event);
}

void ZuRoomInputHandler::walk1(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    // A walk concerns no item, so the object is null and the destination travels in the point.
    postObjectDictPointEvent(kZuWalkToEvent, nullptr, dict, point, event);
}

void ZuRoomInputHandler::walk2(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    event->setPerformQuickly(true);
    postObjectDictPointEvent(kZuWalkToEvent, nullptr, dict, point, event);
}

void ZuRoomInputHandler::place(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    // The posted object is the dragged source item, not a target: the table picks place only when
    // no target is present.
    postObjectDictPointEvent(kZuPlaceItemEvent, role(dict, kZuSrcKey), dict, point, event);
}

void ZuRoomInputHandler::describe(pf::ClassBuilder<ZuRoomInputHandler>& c) {
    c.op("useQuickly:point:event:", &ZuRoomInputHandler::useQuickly)
        .op("walk1:point:event:", &ZuRoomInputHandler::walk1)
        .op("walk2:point:event:", &ZuRoomInputHandler::walk2)
        .op("place:point:event:", &ZuRoomInputHandler::place);
}
