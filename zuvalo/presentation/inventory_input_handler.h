#pragma once
// The inventory's input handler: slides the inventory panel open and closed and interprets the taps
// and drags that land on it. A tap or a drag that begins outside an open panel only closes it;
// events that miss the panel go on to the room handler.

#include "platform/layers/animation.h"
#include "zuvalo/presentation/input_handler.h"

class ZuInventoryInputHandler : public ZuBaseInputHandler {
    PF_OBJECT(ZuInventoryInputHandler, ZuBaseInputHandler)
public:
    static constexpr double kSlideDuration = 0.2;

    ZuInventoryInputHandler() = default;

    static const ZuInputStateTable& stateTable();

    // Open at (120, 100), closed at the context's screen size less (55, 65), until an inventory is attached.
    void initWithContext(pf::Object* context) override;
    // The wrap layer is named "inventorySuperlayer" and stands at the closed position, so after a
    // load the panel is closed.
    void createLayers() override;
    // Takes the inventory's positions and moves the panel to the matching one, open or closed as before.
    void changeToContainer(ZuContainerAspect* container) override;
    void driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict, pf::Point point,
                                                      ZuInputEvent* event) override;
    bool clickEvent(ZuClickEvent* event) override;
    bool dragEvent(ZuDragEvent* event) override;

    // The panel stands exactly at the open position; true from the moment it is told to open.
    virtual bool isOpen() const;
    // Slides the panel over 0.2 seconds; when the slide stops, "kZuInventoryDidOpenNotification" or
    // "kZuInventoryDidCloseNotification" is posted with the context.
    virtual void changeIsOpen(bool open);
    void animationDidStopFinished(pf::BasicAnimation* animation, bool finished);

    void toggle(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void aboutTake(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void take(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void offTake(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);

    pf::Point closedPosition() const { return closedPosition_; }
    void setClosedPosition(pf::Point p) { closedPosition_ = p; }
    pf::Point openPosition() const { return openPosition_; }
    void setOpenPosition(pf::Point p) { openPosition_ = p; }

private:
    // The first step of the take actions: the old target is left behind.
    void offTakeOld(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    // The source, when it comes from outside this inventory.
    ZuItem* sourceFromOutside(pf::MutableDictionary* dict) const;

    pf::Point closedPosition_;
    pf::Point openPosition_;
    static void describe(pf::ClassBuilder<ZuInventoryInputHandler>& c);
};
