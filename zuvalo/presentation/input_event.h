#pragma once
// Input events: the records into which the game view turns the player's touches. A click is a
// finished tap with its tap count; a drag event is one step of a drag (moving, ended or cancelled).
// Each knows the context it belongs to and the name under which it is posted to that context.

#include "platform/graphics/geometry.h"
#include "zuvalo/foundation/coding_reflective.h"

class ZuInputEvent : public ZuCodingReflective {
    PF_OBJECT(ZuInputEvent, ZuCodingReflective)
public:
    ZuInputEvent() = default;

    void initWithContext(pf::Object* context);
    // The notification name the event travels under; abstract.
    virtual std::string notificationName() const;
    // Where the finger was, in the context's root-layer coordinates; abstract.
    virtual pf::Point point() const;

    // Set by the handlers' double-tap actions; read by the walk and approach rules.
    bool performQuickly() const { return performQuickly_; }
    void setPerformQuickly(bool quickly) { performQuickly_ = quickly; }
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }

private:
    pf::Ref<pf::Object> context_;
    bool performQuickly_ = false;
    static void describe(pf::ClassBuilder<ZuInputEvent>& c);
};

class ZuDragEvent final : public ZuInputEvent {
    PF_OBJECT(ZuDragEvent, ZuInputEvent)
public:
    enum State { kMoving = 0, kEnded = 1, kCancelled = 2 };

    ZuDragEvent() = default;
    // Lets go of the chain of earlier events one by one, so a long drag never recurses deeply.
    ~ZuDragEvent() override;

    void initWithContextPreviousDragEventPointState(pf::Object* context, ZuDragEvent* previous, pf::Point point,
                                                    int state);
    std::string notificationName() const override;
    pf::Point point() const override { return point_; }
    int state() const { return state_; }
    // The event posted just before this one for the same touch; none for the first of a drag.
    ZuDragEvent* previousDragEvent() const { return previousDragEvent_.get(); }

private:
    pf::Ref<ZuDragEvent> previousDragEvent_;
    pf::Point point_;
    int state_ = 0;
    static void describe(pf::ClassBuilder<ZuDragEvent>& c);
};

class ZuClickEvent final : public ZuInputEvent {
    PF_OBJECT(ZuClickEvent, ZuInputEvent)
public:
    ZuClickEvent() = default;

    static pf::Ref<ZuClickEvent> eventWithContextPointClickCount(pf::Object* context, pf::Point point, int clickCount);
    void initWithContextPointClickCount(pf::Object* context, pf::Point point, int clickCount);
    std::string notificationName() const override;
    // Where the tapping touch began.
    pf::Point point() const override { return point_; }
    // The platform's tap count: 1 single, 2 double, and so on.
    int clickCount() const { return clickCount_; }

private:
    pf::Point point_;
    int clickCount_ = 0;
    static void describe(pf::ClassBuilder<ZuClickEvent>& c);
};
