/*
 * Builds the click and drag records that a view queues, and registers their fields and operations
 * by name. The base class holds the context and the quick flag, and each derived class supplies
 * its point and notification name. Drag events form a chain in which the newest owns its
 * predecessor, so the whole path of a touch lives as long as its last event.
 */
#include "zuvalo/presentation/input_event.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuInputEvent)
PF_DEFINE_CLASS(ZuDragEvent)
PF_DEFINE_CLASS(ZuClickEvent)

void ZuInputEvent::initWithContext(pf::Object* context) {
    context_ = context;
    // Both derived initialisers pass through here, so a new event starts out not quick, whatever
    // was set on the one before it.
    performQuickly_ = false;
}

std::string ZuInputEvent::notificationName() const { ZU_ABSTRACT(); }

pf::Point ZuInputEvent::point() const { ZU_ABSTRACT(); }

void ZuInputEvent::describe(pf::ClassBuilder<ZuInputEvent>& c) {
    // The two lambdas call virtual methods, so an event answers with its own class's override.
    c.field("context", &ZuInputEvent::context_)
        .field("performQuickly", &ZuInputEvent::performQuickly_)
        .op("initWithContext:", &ZuInputEvent::initWithContext)
        .fn("notificationName", [](const ZuInputEvent& e) { return e.notificationName(); })
        .fn("point", [](const ZuInputEvent& e) { return e.point(); })
        .op("performQuickly", &ZuInputEvent::performQuickly)
        .op("setPerformQuickly:", &ZuInputEvent::setPerformQuickly)
        .op("context", &ZuInputEvent::context)
        .op("setContext:", &ZuInputEvent::setContext);
}

// Unlinks each older event before releasing it, so its own destructor finds no predecessor and
// returns at once. For a chain e3, e2, e1, destroying e3 takes e1 out of e2, frees e2, then frees
// e1 at the same call depth. A count of 1 means that only the local reference is left; an event
// held elsewhere ends the loop and keeps the rest of its chain.
ZuDragEvent::~ZuDragEvent() {
    pf::Ref<ZuDragEvent> older = std::move(previousDragEvent_);
    while (older && older->retainCount() == 1) {
        pf::Ref<ZuDragEvent> next = std::move(older->previousDragEvent_);
        older = std::move(next);  // the event let go of here no longer holds its predecessor
    }
}

void ZuDragEvent::initWithContextPreviousDragEventPointState(pf::Object* context, ZuDragEvent* previous,
                                                             pf::Point point, int state) {
    initWithContext(context);
    point_ = point;
    previousDragEvent_ = previous;
    state_ = state;
}

// Moving, ended and cancelled steps share this one name, so a receiver has to read the state to
// tell them apart.
std::string ZuDragEvent::notificationName() const { return kZuDragEvent; }

void ZuDragEvent::describe(pf::ClassBuilder<ZuDragEvent>& c) {
    c.field("previousDragEvent", &ZuDragEvent::previousDragEvent_)
        .field("point", &ZuDragEvent::point_)
        .field("state", &ZuDragEvent::state_)
        .op("initWithContext:previousDragEvent:point:state:",
            &ZuDragEvent::initWithContextPreviousDragEventPointState)
        .op("state", &ZuDragEvent::state)
        .op("previousDragEvent", &ZuDragEvent::previousDragEvent);
}

pf::Ref<ZuClickEvent> ZuClickEvent::eventWithContextPointClickCount(pf::Object* context, pf::Point point,
                                                                    int clickCount) {
    auto event = pf::make<ZuClickEvent>();
    event->initWithContextPointClickCount(context, point, clickCount);
    return event;
}

void ZuClickEvent::initWithContextPointClickCount(pf::Object* context, pf::Point point, int clickCount) {
    initWithContext(context);
    point_ = point;
    clickCount_ = clickCount;
}

std::string ZuClickEvent::notificationName() const { return kZuClickEvent; }

void ZuClickEvent::describe(pf::ClassBuilder<ZuClickEvent>& c) {
    c.field("point", &ZuClickEvent::point_)
        .field("clickCount", &ZuClickEvent::clickCount_)
        .op("initWithContext:point:clickCount:", &ZuClickEvent::initWithContextPointClickCount)
        .op("clickCount", &ZuClickEvent::clickCount)
        .classOp("eventWithContext:point:clickCount:", [](const pf::Class&, pf::Object* context, pf::Point point,
                                                          int clickCount) {
            // The class argument is unused: the result is a ZuClickEvent whichever class receives
            // the call.
            return eventWithContextPointClickCount(context, point, clickCount);
        });
}
