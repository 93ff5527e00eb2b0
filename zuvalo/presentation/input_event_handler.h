#pragma once
// What a context offers the player's input events to, in turn: the modal, inventory and room
// handlers. Each answers whether it took the event, which ends the offer.

class ZuClickEvent;
class ZuDragEvent;

class ZuInputEventHandler {
public:
    virtual bool clickEvent(ZuClickEvent* event) = 0;
    virtual bool dragEvent(ZuDragEvent* event) = 0;

protected:
    ~ZuInputEventHandler() = default;
};
