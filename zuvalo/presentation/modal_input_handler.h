#pragma once
// The first of a context's input handlers: while a script holds the game in modal mode it swallows
// every click and drag, so neither the inventory nor the room handler sees them.

#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/presentation/input_event_handler.h"

class ZuModalInputHandler : public ZuCodingReflective, public ZuInputEventHandler {
    PF_OBJECT(ZuModalInputHandler, ZuCodingReflective)
public:
    ZuModalInputHandler() = default;

    virtual void initWithContext(pf::Object* context);
    // YES while blocking: the event goes no further.
    bool clickEvent(ZuClickEvent*) override { return isBlocking_; }
    bool dragEvent(ZuDragEvent*) override { return isBlocking_; }

    bool isBlocking() const { return isBlocking_; }
    virtual void setIsBlocking(bool blocking) { isBlocking_ = blocking; }
    // A back reference: the context owns the handler.
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }

private:
    pf::Weak<pf::Object> context_;
    bool isBlocking_ = false;
    static void describe(pf::ClassBuilder<ZuModalInputHandler>& c);
};
