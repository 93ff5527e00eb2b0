/*
 * Extends ZuScriptStepComposed with named operations that append substeps to the composed step
 * they are called on. An operation converts its arguments, creates a step, fills it in and adds
 * it; movement, speech and sprite changes are first wrapped in a behavior that an install step
 * carries. The effects therefore belong to the later run of the script, while argument checks and
 * most number conversions happen during building. A few builders are also exposed as plain
 * functions for use from C++.
 */
#include "zuvalo/steps/script_building.h"

#include "platform/runtime/builder.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/say_behavior.h"
#include "zuvalo/movement/show_sprite_behavior.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/scripts/script_step_composed.h"
#include "zuvalo/steps/script_step_add_to_inventory.h"
#include "zuvalo/steps/script_step_install_behavior.h"
#include "zuvalo/steps/script_step_inventory_open.h"
#include "zuvalo/steps/script_step_send.h"
#include "zuvalo/steps/script_step_text.h"
#include "zuvalo/steps/script_step_tilt.h"
#include "zuvalo/steps/script_step_wait.h"
#include "zuvalo/steps/script_step_world.h"

namespace {

using Composed = ZuScriptStepComposed;

// Numbers may be any object that answers the value operations (a randomizable number).
double doubleOf(pf::Object* number) {
    if (auto* plain = pf::as<pf::Number>(number)) return plain->doubleValue();
    // Other objects are asked by operation name, and the reference keeps the answer alive while it
    // is read. A null number skips the call and fails the assertion instead.
    pf::Ref<pf::Object> value = number ? pf::perform(number, "doubleValue") : nullptr;
    auto* answer = pf::as<pf::Number>(value.get());
    ZU_ASSERT(answer, "%@ is not a number", number);
    return answer->doubleValue();
}

float floatOf(pf::Object* number) { return static_cast<float>(doubleOf(number)); }
// Any nonzero number counts as true, so 0.5 is true and 0 is false.
bool boolOf(pf::Object* number) { return doubleOf(number) != 0; }

// The point is unpacked while the script is built, so a wrong argument fails there and not when
// the step runs.
pf::Point pointOf(pf::Object* value) {
    auto* point = pf::as<pf::Value>(value);
    ZU_ASSERT(point, "%@ is not a point", value);
    return point->pointValue();
}

// Creates a step and runs its plain init before any setter. The returned reference is usually the
// builder's only hold on the step, so addSubstep has to keep its own. Steps with a special
// initializer are made directly with pf::make.
template <class Step>
pf::Ref<Step> made() {
    auto step = pf::make<Step>();
    step->init();
    return step;
}

// Guards only the builders that call it; the others pass a nil item on to their step unchecked.
void requireItem(const ZuItem* item) { ZU_ASSERT(item, "anItem is nil"); }


// For behaviors that need just the plain init. Walk and approach behaviors are created by hand
// because a speed factor selects a different initializer.
template <class Behavior>
pf::Ref<Behavior> madeBehavior() {
    auto behavior = pf::make<Behavior>();
    behavior->init();
    return behavior;
}

// The rotation operations: the two given numbers under their keys.
void makeRotate(Composed& self, ZuItem* item, const char* firstKey, pf::Object* first, const char* secondKey,
                pf::Object* second) {
    // Setting by key lets one helper serve relative, absolute and facing rotations. The number
    // objects are handed over as they are, without doubleOf. For example, rotating by 90 in 2
    // seconds sets "changeInOrientation" to 90 and "duration" to 2. The key strings must match
    // ZuRotateBehavior's keys.
    auto behavior = madeBehavior<ZuRotateBehavior>();
    pf::setValueForKey(behavior, first, firstKey);
    pf::setValueForKey(behavior, second, secondKey);
    zuMakeDoBehavior(self, item, behavior);
}


// A null factor pointer means that none was given, which differs from a factor of 1 in the
// initializer used. The pointer is read only during this call, so the address of a lambda's
// parameter is enough.
void makeWalk(Composed& self, ZuItem* item, pf::Object* point, const double* speedScaleFactor) {
    requireItem(item);
    auto behavior = pf::make<ZuWalkBehavior>();
    if (speedScaleFactor) behavior->initWithSpeedScaleFactor(*speedScaleFactor);
    else behavior->init();
    behavior->setDestination(pointOf(point));
    zuMakeDoBehavior(self, item, behavior);
}


// Adds the state change alone and leaves the item's behavior alone; the activating operation adds
// a second substep for that.
void makeChangeWithoutActivating(Composed& self, ZuItem* item, pf::String* stateName) {
    auto step = made<ZuScriptStepChangeItemState>();
    step->setItem(item);
    step->setItemStateName(stateName);
    self.addSubstep(step);
}

// The inventory operation also comes through here, with a default-constructed point as the
// position.
void moveAtPosition(Composed& self, ZuItem* item, pf::String* ownerName, pf::Point position) {
    requireItem(item);
    auto step = made<ZuScriptStepSetContainerItem>();
    step->setItem(item);
    step->setNewOwnerName(ownerName);
    step->setNewPosition(position);
    self.addSubstep(step);
}

// No position is set; the flag tells the step to use the item's own. Orphaning an item is this
// same move with a null owner name.
void moveKeepingPosition(Composed& self, ZuItem* item, pf::String* ownerName) {
    requireItem(item);
    auto step = made<ZuScriptStepSetContainerItem>();
    step->setItem(item);
    step->setNewOwnerName(ownerName);
    step->setUseItemPosition(true);
    self.addSubstep(step);
}

// Both values are fixed at build time, so opening and closing are separate substeps, as in
// zuTakeItem.
void setInventoryOpen(Composed& self, bool open, bool wait) {
    auto step = made<ZuScriptStepSetInventoryOpen>();
    step->setOpen(open);
    step->setWait(wait);
    self.addSubstep(step);
}

void addItemToInventory(Composed& self, ZuItem* item, double fadeDuration) {
    auto step = made<ZuScriptStepAddItemToInventory>();
    step->setItem(item);
    step->setDuration(fadeDuration);
    self.addSubstep(step);
}

// The ribbon operation with a duration passes false for finishImmediately; the one without passes
// duration 0 and true.
void displayInRibbon(Composed& self, pf::String* textKey, double duration, bool finishImmediately) {
    auto step = made<ZuScriptStepDisplayInRibbon>();
    step->setDuration(duration);
    step->setTextKey(textKey);
    step->setFinishImmediately(finishImmediately);
    self.addSubstep(step);
}

void enableChoice(Composed& self, bool enabled, ZuChoice* choice) {
    auto step = made<ZuScriptStepEnableDisableChoice>();
    step->setChoice(choice);
    step->setEnabled(enabled);
    self.addSubstep(step);
}

// Turns a call on an object into a substep, so flags and counters need no step class of their own.
// The selector is a plain string: a misspelling is not caught by the compiler. A null parameter
// stands for a call without argument, as for "increment".
void perform(Composed& self, pf::Object* object, const char* selector, pf::Object* parameter) {
    auto step = pf::make<ZuScriptStepPerform>();
    step->initWithObjectSelectorParam(object, pf::sel(selector), parameter);
    self.addSubstep(step);
}

// The notification object may be null, which is what the operation without an object passes.
void post(Composed& self, pf::String* name, pf::Object* object) {
    auto step = pf::make<ZuScriptStepPost>();
    step->initWithNotificationNameObject(name, object);
    self.addSubstep(step);
}

// Functions registered directly receive the operation's arguments in their parameter order after
// self, so changing such a signature changes the operation. Lambdas adapt the rest by converting
// values or filling in fixed ones.
void addBehaviorOperations(pf::ClassBuilder<Composed>& c) {
    c.fn("make:doBehavior:", &zuMakeDoBehavior)
        .fn("make:approachItem:",
            [](Composed& self, ZuItem* item, ZuItem* target) { zuMakeApproachItem(self, item, target); })
        .fn("make:approachItem:speedScaleFactor:",
            [](Composed& self, ZuItem* item, ZuItem* target, double factor) {
                zuMakeApproachItem(self, item, target, factor);
            })
        .fn("make:rotateBy:duration:",
            [](Composed& self, ZuItem* item, pf::Object* degrees, pf::Object* seconds) {
                // The rotateBy operations set a change relative to the orientation, while the
                // rotateTo ones set "targetOrientation". The second argument is either a time or a
                // speed, and only its key tells them apart.
                makeRotate(self, item, "changeInOrientation", degrees, "duration", seconds);
            })
        .fn("make:rotateBy:degreesPerSecond:",
            [](Composed& self, ZuItem* item, pf::Object* degrees, pf::Object* speed) {
                makeRotate(self, item, "changeInOrientation", degrees, "degreesPerSecond", speed);
            })
        .fn("make:rotateTo:duration:",
            [](Composed& self, ZuItem* item, pf::Object* degrees, pf::Object* seconds) {
                makeRotate(self, item, "targetOrientation", degrees, "duration", seconds);
            })
        .fn("make:rotateTo:degreesPerSecond:",
            [](Composed& self, ZuItem* item, pf::Object* degrees, pf::Object* speed) {
                makeRotate(self, item, "targetOrientation", degrees, "degreesPerSecond", speed);
            })
        .fn("make:rotateToFaceItem:duration:",
            [](Composed& self, ZuItem* item, ZuItem* face, pf::Object* seconds) {
                makeRotate(self, item, "faceItem", face, "duration", seconds);
            })
        .fn("make:rotateToFaceItem:degreesPerSecond:",
            [](Composed& self, ZuItem* item, ZuItem* face, pf::Object* speed) {
                // Uses the exported function so that scripts and C++ callers get the same
                // behavior.
                zuMakeRotateToFaceItem(self, item, face, speed);
            })
        .fn("make:say:", [](Composed& self, ZuItem* item, pf::String* key) { zuMakeSay(self, item, key); })
        .fn("make:say:color:", &zuMakeSay)
        .fn("make:changeToSpriteWithName:",
            [](Composed& self, ZuItem* item, pf::String* spriteName) {
                auto behavior = madeBehavior<ZuShowSpriteBehavior>();
                behavior->setSpriteName(spriteName);
                zuMakeDoBehavior(self, item, behavior);
            })
        .fn("make:walkToPoint:",
            [](Composed& self, ZuItem* item, pf::Object* point) { makeWalk(self, item, point, nullptr); })
        .fn("make:walkToPoint:speedScaleFactor:",
            [](Composed& self, ZuItem* item, pf::Object* point, double factor) {
                makeWalk(self, item, point, &factor);
            })
        .fn("makeIdle:", [](Composed& self, ZuItem* item) {
            // Checked here because zuMakeDoBehavior itself accepts a nil item.
            requireItem(item);
            // Going idle is expressed as installing a null behavior.
            zuMakeDoBehavior(self, item, nullptr);
        });
}

void addItemOperations(pf::ClassBuilder<Composed>& c) {
    c.fn("make:changeWithoutActivatingToItemStateWithName:", &makeChangeWithoutActivating)
        .fn("make:activateItemStateWithName:",
            [](Composed& self, ZuItem* item, pf::String* stateName) {
                // The check comes before either substep is added, so a nil item does not leave
                // half of the pair behind.
                requireItem(item);
                makeChangeWithoutActivating(self, item, stateName);
                // Appended after the state change: the null behavior replaces whatever was
                // installed, as in makeIdle.
                zuMakeDoBehavior(self, item, nullptr);
            })
        .fn("make:toggleBetweenItemStatesNamed:",
            [](Composed& self, ZuItem* item, pf::Array* names) {
                auto step = made<ZuScriptStepToggleItemState>();
                step->setItem(item);
                step->setItemStateNames(names);
                self.addSubstep(step);
            })
        .fn("move:toRoomNamed:atPosition:",
            [](Composed& self, ZuItem* item, pf::String* owner, pf::Object* point) {
                moveAtPosition(self, item, owner, pointOf(point));
            })
        .fn("move:toRoomNamed:", &moveKeepingPosition)
        .fn("move:toInventoryNamed:",
            [](Composed& self, ZuItem* item, pf::String* owner) { moveAtPosition(self, item, owner, pf::Point{}); })
        .fn("orphanItem:", [](Composed& self, ZuItem* item) { moveKeepingPosition(self, item, nullptr); })
        .fn("addItemToInventory:fadeDuration:",
            [](Composed& self, ZuItem* item, pf::Object* seconds) {
                // The time passes through float before it is widened again, so 0.1 arrives as
                // about 0.10000000149. Other durations here, such as that of wait, stay double
                // throughout.
                addItemToInventory(self, item, static_cast<double>(floatOf(seconds)));
            })
        .fn("takeItem:", &zuTakeItem);
}

void addPresentationOperations(pf::ClassBuilder<Composed>& c) {
    c.fn("tiltContextTo:duration:",
         [](Composed& self, pf::Object* degrees, pf::Object* seconds) {
             auto step = made<ZuScriptStepTiltContext>();
             // The angle is narrowed to float, while the duration keeps double precision.
             step->setToAngle(floatOf(degrees));
             step->setDuration(doubleOf(seconds));
             self.addSubstep(step);
         })
        .fn("displayText:atPosition:color:duration:showBackground:",
            [](Composed& self, pf::String* key, pf::Object* point, pf::Color* color, pf::Object* seconds,
               pf::Object* background) {
                auto step = made<ZuScriptStepDisplayText>();
                step->setDuration(doubleOf(seconds));
                step->setTextColor(color);
                step->setTextKey(key);
                step->setTextPosition(pointOf(point));
                step->setShowBackground(boolOf(background));
                self.addSubstep(step);
            })
        .fn("displayInRibbon:duration:",
            [](Composed& self, pf::String* key, pf::Object* seconds) {
                displayInRibbon(self, key, doubleOf(seconds), false);
            })
        .fn("displayInRibbon:", [](Composed& self, pf::String* key) { displayInRibbon(self, key, 0, true); })
        .fn("clearRibbon", &zuClearRibbonStep)
        .fn("playSound:",
            [](Composed& self, pf::String* path) {
                auto step = made<ZuScriptStepPlaySound>();
                pf::Ref<ZuSound> sound = ZuSound::soundWithPath(path);
                // The sound is preloaded while the script is being built, ahead of the step's run.
                // A null sound skips the preload, but the step is still added with it.
                if (sound) sound->preload();
                step->setSound(sound);
                self.addSubstep(step);
            })
        .fn("setInventoryOpen:wait:",
            [](Composed& self, pf::Object* open, pf::Object* wait) {
                setInventoryOpen(self, boolOf(open), boolOf(wait));
            })
        .fn("resumeDialog:",
            [](Composed& self, ZuDialog* dialog) {
                // Stops a missing dialog at build time, before a step exists that would carry it.
                ZU_ASSERT(dialog, "dialog is nil");
                auto step = made<ZuScriptStepResumeDialog>();
                step->setDialog(dialog);
                self.addSubstep(step);
            })
        .fn("setModal:",
            [](Composed& self, pf::Object* blocking) {
                auto step = made<ZuScriptStepSetModal>();
                step->setIsBlocking(boolOf(blocking));
                self.addSubstep(step);
            })
        .fn("changeToCamera:", [](Composed& self, ZuCamera* camera) {
            auto step = made<ZuScriptStepChangeToCamera>();
            step->setCamera(camera);
            self.addSubstep(step);
        })
        .fn("shiftView:", [](Composed& self, ZuItem* item) {
            auto step = made<ZuScriptStepShiftView>();
            step->setItem(item);
            self.addSubstep(step);
        });
}

void addWorldOperations(pf::ClassBuilder<Composed>& c) {
    c.fn("enable:choice:", &enableChoice)
        .fn("disableChoice:", [](Composed& self, ZuChoice* choice) { enableChoice(self, false, choice); })
        .fn("enableChoice:", [](Composed& self, ZuChoice* choice) { enableChoice(self, true, choice); })
        .fn("wait:",
            [](Composed& self, pf::Object* seconds) {
                auto step = made<ZuScriptStepWait>();
                // A randomizable number is asked for its value once, here, so repeated runs of
                // this step use the same duration.
                step->setDuration(doubleOf(seconds));
                self.addSubstep(step);
            })
        .fn("setFlag:",
            [](Composed& self, pf::Object* flag) {
                // Same call as setFlag:to: with a boxed true, so both forms reach the flag through
                // one operation.
                perform(self, flag, "setFlagFromNSNumber:", pf::Number::withBool(true));
            })
        .fn("setFlag:to:",
            [](Composed& self, pf::Object* flag, pf::Object* value) {
                // The value object goes into the step unconverted; unlike the wait time, it is not
                // reduced to a number during building.
                perform(self, flag, "setFlagFromNSNumber:", value);
            })
        .fn("setCounter:to:",
            [](Composed& self, pf::Object* counter, pf::Object* value) {
                perform(self, counter, "setCountFromNSNumber:", value);
            })
        .fn("increment:", [](Composed& self, pf::Object* counter) { perform(self, counter, "increment", nullptr); })
        .fn("decrement:", [](Composed& self, pf::Object* counter) { perform(self, counter, "decrement", nullptr); })
        .fn("solvePuzzle:",
            [](Composed& self, ZuPuzzle* puzzle) {
                auto step = made<ZuScriptStepSolvePuzzle>();
                step->setPuzzle(puzzle);
                self.addSubstep(step);
            })
        .fn("postNotification:", [](Composed& self, pf::String* name) { post(self, name, nullptr); })
        .fn("postNotification:object:", &post)
        .fn("triggerRules:source:target:", [](Composed& self, pf::String* name, ZuItem* source, ZuItem* target) {
            // Source and target go to the step unchecked, so either may be nil as far as this
            // builder is concerned.
            auto step = made<ZuScriptStepTriggerRules>();
            step->setNotificationName(name);
            step->setSource(source);
            step->setTarget(target);
            self.addSubstep(step);
        });
}

}  // namespace

// The common end of the behavior operations: it wraps the behavior in an install step and appends
// that. Null is a valid behavior and is used to make an item idle.
void zuMakeDoBehavior(ZuScriptStepComposed& self, ZuItem* item, ZuBehavior* behavior) {
    auto step = made<ZuScriptStepInstallBehavior>();
    step->setItem(item);
    step->setBehavior(behavior);
    self.addSubstep(step);
}

// An empty optional selects the plain init, so the behavior keeps its own default speed factor.
// The target is set after either initializer.
void zuMakeApproachItem(ZuScriptStepComposed& self, ZuItem* item, ZuItem* target,
                        std::optional<double> speedScaleFactor) {
    auto behavior = pf::make<ZuApproachBehavior>();
    if (speedScaleFactor) behavior->initWithSpeedScaleFactor(*speedScaleFactor);
    else behavior->init();
    behavior->setTargetItem(target);
    zuMakeDoBehavior(self, item, behavior);
}

void zuMakeRotateToFaceItem(ZuScriptStepComposed& self, ZuItem* item, ZuItem* face, pf::Object* degreesPerSecond) {
    makeRotate(self, item, "faceItem", face, "degreesPerSecond", degreesPerSecond);
}

// A null color leaves the text color that the behavior's init gave it, which is how the operation
// without a color works.
void zuMakeSay(ZuScriptStepComposed& self, ZuItem* item, pf::String* textKey, pf::Color* color) {
    auto behavior = madeBehavior<ZuSayBehavior>();
    behavior->setTextKey(textKey);
    if (color) behavior->setTextColor(color);
    zuMakeDoBehavior(self, item, behavior);
}

// Appends an opening substep, a block that adds the item, and a closing substep, in that order.
// Both inventory substeps have their wait flag set.
void zuTakeItem(ZuScriptStepComposed& self, ZuItem* item) {
    requireItem(item);
    setInventoryOpen(self, true, true);
    auto block = made<ZuScriptStepPar>();
    // The block is added while still empty and filled on the next line, so the composed step must
    // hold this same object and not a copy.
    self.addSubstep(block);
    // The fade duration is fixed at 1.5, and the step goes into the block, not into self.
    addItemToInventory(*block, item, 1.5);
    setInventoryOpen(self, false, true);
}

void zuClearRibbonStep(ZuScriptStepComposed& self) { self.addSubstep(made<ZuScriptStepClearRibbon>()); }

void zuAddScriptBuildingOperations() {
    static bool added = false;
    if (added) return;
    // Set before the operations are added, so a nested call would also return early. The flag is a
    // plain bool, so first calls must not overlap on different threads.
    added = true;
    // The groups share one builder on the same class, so operation names have to be distinct
    // across all of them.
    auto c = pf::extend<Composed>();
    addBehaviorOperations(c);
    addItemOperations(c);
    addPresentationOperations(c);
    addWorldOperations(c);
}
