/*
 * Applies single changes to puzzles, sounds, choices, dialogs, modal input and the camera. Most of
 * the work sits in commit, which reads the one or two fields set on the step and calls the object
 * concerned; playing a sound uses activate instead and reports its own end. Steps that need the
 * player's context look it up when they run and do nothing if there is none, while a missing
 * puzzle or choice is an assertion failure. The view shift is the one step that works out its
 * target, from the camera's present position and the item's view pairs.
 */
#include "zuvalo/steps/script_step_world.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/view_shift_aspect.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/steps/step_context.h"

PF_DEFINE_CLASS(ZuScriptStepSolvePuzzle)
PF_DEFINE_CLASS(ZuScriptStepPlaySound)
PF_DEFINE_CLASS(ZuScriptStepSetModal)
PF_DEFINE_CLASS(ZuScriptStepChangeToCamera)
PF_DEFINE_CLASS(ZuScriptStepDialogStep)
PF_DEFINE_CLASS(ZuScriptStepResumeDialog)
PF_DEFINE_CLASS(ZuScriptStepEnableDisableChoice)

pf::Ref<pf::Object> ZuScriptStepSolvePuzzle::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    // The copy refers to the same puzzle, so solving it through either step acts on one shared
    // object.
    pf::as<ZuScriptStepSolvePuzzle>(copied.get())->puzzle_ = puzzle_;
    return copied;
}

void ZuScriptStepSolvePuzzle::commit() {
    ZU_ASSERT(puzzle_, "%@ has no puzzle", this);
    puzzle_->solvePuzzle(zuStepContext(*this));
}

void ZuScriptStepSolvePuzzle::describe(pf::ClassBuilder<ZuScriptStepSolvePuzzle>& c) {
    c.field("puzzle", &ZuScriptStepSolvePuzzle::puzzle_)
        .op("puzzle", &ZuScriptStepSolvePuzzle::puzzle)
        .op("setPuzzle:", &ZuScriptStepSolvePuzzle::setPuzzle);
}

pf::Ref<pf::Object> ZuScriptStepPlaySound::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    pf::as<ZuScriptStepPlaySound>(copied.get())->sound_ = sound_;
    return copied;
}

void ZuScriptStepPlaySound::activate() {
    // Keeps the step alive through the call, as finishing may drop the script's reference to it.
    pf::Ref<ZuScriptStepPlaySound> keep(this);
    // A missing sound is only logged, and the step still finishes below, so the script is not held
    // up.
    if (sound_) sound_->play();
    else pf::log("%@ has no sound to play", this);
    stepDidFinishNormally();
}

void ZuScriptStepPlaySound::describe(pf::ClassBuilder<ZuScriptStepPlaySound>& c) {
    c.field("sound", &ZuScriptStepPlaySound::sound_)
        .op("sound", &ZuScriptStepPlaySound::sound)
        .op("setSound:", &ZuScriptStepPlaySound::setSound);
}

pf::Ref<pf::Object> ZuScriptStepSetModal::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    pf::as<ZuScriptStepSetModal>(copied.get())->isBlocking_ = isBlocking_;
    return copied;
}

// The mode stays as set after this step; nothing in this class puts it back except abort.
void ZuScriptStepSetModal::commit() {
    if (ZuContext* context = zuStepPlayerContext(*this, "setIsModal:")) context->setIsModal(isBlocking_);
}

// Passes false whatever isBlocking_ holds, so a script broken off midway does not leave input
// blocked.
void ZuScriptStepSetModal::abort() {
    if (ZuContext* context = zuStepPlayerContext(*this, "setIsModal:")) context->setIsModal(false);
}

void ZuScriptStepSetModal::describe(pf::ClassBuilder<ZuScriptStepSetModal>& c) {
    c.field("isBlocking", &ZuScriptStepSetModal::isBlocking_)
        .op("isBlocking", &ZuScriptStepSetModal::isBlocking)
        .op("setIsBlocking:", &ZuScriptStepSetModal::setIsBlocking);
}

pf::Ref<pf::Object> ZuScriptStepChangeToCamera::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    pf::as<ZuScriptStepChangeToCamera>(copied.get())->camera_ = camera_;
    return copied;
}

void ZuScriptStepChangeToCamera::commit() {
    if (ZuContext* context = zuStepPlayerContext(*this, "changeToCamera:")) context->changeToCamera(camera_);
}

PF_DEFINE_CLASS(ZuScriptStepShiftView)

pf::Ref<pf::Object> ZuScriptStepShiftView::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    pf::as<ZuScriptStepShiftView>(copied.get())->item_ = item_;
    return copied;
}

namespace {

// The name of the room's view origin the camera stands at, or none.
pf::String* shownViewName(const ZuCamera& camera, const ZuRoomAspect& room) {
    // The camera keeps a point and no view name, so the name is found by searching the room's
    // origins for an equal point. The match is exact: with an origin at (100, 0), a camera at
    // (100, 1) stands at no named view. If two names share a point, the first one met in key order
    // is returned.
    pf::Dictionary* origins = room.viewOrigins();
    if (!origins) return nullptr;
    pf::Ref<pf::Array> names = origins->allKeys();
    for (const auto& name : *names) {
        auto* origin = pf::as<pf::Value>(origins->objectForKey(name.get()));
        // The type is tested before pointValue is read, so entries that hold something other than
        // a point are passed over.
        if (origin && origin->holdsPoint() && origin->pointValue() == camera.viewOrigin()) return pf::as<pf::String>(name.get());
    }
    return nullptr;
}

}  // namespace

void ZuScriptStepShiftView::commit() {
    // Each lookup depends on the one before and gives null when that is null, so the single test
    // below covers a missing context, camera, room, item, aspect or list of pairs.
    auto* context = pf::as<ZuContext>(zuStepContext(*this));
    ZuCamera* camera = context ? context->camera() : nullptr;
    ZuRoomAspect* room = camera ? camera->room() : nullptr;
    ZuViewShiftAspect* shift = item_ ? item_->aspect<ZuViewShiftAspect>() : nullptr;
    pf::Array* pairs = shift ? shift->viewPointNames() : nullptr;
    if (!room || !pairs || pairs->count() == 0) {
        pf::log("%@ shifts no view: it needs a context whose camera shows a room and an item with view pairs, not %@",
                this, item_.get());
        return;
    }
    // Null when the camera is at no named origin, for example partway between two views.
    pf::String* shown = shownViewName(*camera, *room);
    pf::Array* pair = shift->pairContaining(shown);
    // Falls back to the first pair, which exists because an empty list has already returned above.
    if (!pair) pair = pf::as<pf::Array>(pairs->objectAtIndex(0));
    ZU_ASSERT(pair && pair->count() == 2, "A view pair names two views, not %@", pair);
    auto* first = pf::as<pf::String>(pair->objectAtIndex(0));
    // For the pair "left", "right": a camera at "left" goes to "right", and one at "right" goes to
    // "left". A camera at neither also goes to "left", because only a match with the first name
    // selects the second.
    pf::String* next = shown && first && first->isEqual(shown) ? pf::as<pf::String>(pair->objectAtIndex(1)) : first;
    camera->changeToViewOriginAnimated(room->viewOriginWithName(next), true);
}

void ZuScriptStepShiftView::describe(pf::ClassBuilder<ZuScriptStepShiftView>& c) {
    c.field("item", &ZuScriptStepShiftView::item_)
        .op("item", &ZuScriptStepShiftView::item)
        .op("setItem:", &ZuScriptStepShiftView::setItem);
}

void ZuScriptStepChangeToCamera::describe(pf::ClassBuilder<ZuScriptStepChangeToCamera>& c) {
    c.field("camera", &ZuScriptStepChangeToCamera::camera_)
        .op("camera", &ZuScriptStepChangeToCamera::camera)
        .op("setCamera:", &ZuScriptStepChangeToCamera::setCamera);
}

// Serves derived steps too: the cast is to this base class, and ZuScriptStepResumeDialog adds no
// fields, so it needs no copy of its own.
pf::Ref<pf::Object> ZuScriptStepDialogStep::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    pf::as<ZuScriptStepDialogStep>(copied.get())->dialog_ = dialog_;
    return copied;
}

void ZuScriptStepDialogStep::describe(pf::ClassBuilder<ZuScriptStepDialogStep>& c) {
    c.field("dialog", &ZuScriptStepDialogStep::dialog_)
        .op("dialog", &ZuScriptStepDialogStep::dialog)
        .op("setDialog:", &ZuScriptStepDialogStep::setDialog);
}

void ZuScriptStepResumeDialog::commit() {
    // Two different conditions are told apart: having no context at all is an error, while a
    // context that yields no player context just skips the call.
    ZU_ASSERT(zuStepContext(*this), "Dialog from script w/ nil context");
    if (ZuContext* context = zuStepPlayerContext(*this, "resumeDialog:")) context->resumeDialog(dialog());
}

pf::Ref<pf::Object> ZuScriptStepEnableDisableChoice::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    auto* step = pf::as<ZuScriptStepEnableDisableChoice>(copied.get());
    step->choice_ = choice_;
    step->enabled_ = enabled_;
    return copied;
}

void ZuScriptStepEnableDisableChoice::commit() {
    ZU_ASSERT(choice_, "%@ has no choice", this);
    // The flag is written to the choice itself, which copies of this step share, so the change
    // outlasts the step.
    choice_->setEnabled(enabled_);
}

// enabled_ starts as false, so a step on which only the choice is set disables it.
void ZuScriptStepEnableDisableChoice::describe(pf::ClassBuilder<ZuScriptStepEnableDisableChoice>& c) {
    c.field("choice", &ZuScriptStepEnableDisableChoice::choice_)
        .field("enabled", &ZuScriptStepEnableDisableChoice::enabled_)
        .op("choice", &ZuScriptStepEnableDisableChoice::choice)
        .op("setChoice:", &ZuScriptStepEnableDisableChoice::setChoice)
        .op("enabled", &ZuScriptStepEnableDisableChoice::enabled)
        .op("setEnabled:", &ZuScriptStepEnableDisableChoice::setEnabled);
}
