#include "zuvalo/steps/script_step_world.h"

#include "platform/runtime/builder.h"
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
    pf::Ref<ZuScriptStepPlaySound> keep(this);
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

void ZuScriptStepSetModal::commit() {
    zuTellContext(*this, "setIsModal:", {pf::Number::withBool(isBlocking_).get()});
}

void ZuScriptStepSetModal::abort() { zuTellContext(*this, "setIsModal:", {pf::Number::withBool(false).get()}); }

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

void ZuScriptStepChangeToCamera::commit() { zuTellContext(*this, "changeToCamera:", {camera_.get()}); }

void ZuScriptStepChangeToCamera::describe(pf::ClassBuilder<ZuScriptStepChangeToCamera>& c) {
    c.field("camera", &ZuScriptStepChangeToCamera::camera_)
        .op("camera", &ZuScriptStepChangeToCamera::camera)
        .op("setCamera:", &ZuScriptStepChangeToCamera::setCamera);
}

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
    ZU_ASSERT(zuStepContext(*this), "Dialog from script w/ nil context");
    zuTellContext(*this, "resumeDialog:", {dialog()});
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
    choice_->setEnabled(enabled_);
}

void ZuScriptStepEnableDisableChoice::describe(pf::ClassBuilder<ZuScriptStepEnableDisableChoice>& c) {
    c.field("choice", &ZuScriptStepEnableDisableChoice::choice_)
        .field("enabled", &ZuScriptStepEnableDisableChoice::enabled_)
        .op("choice", &ZuScriptStepEnableDisableChoice::choice)
        .op("setChoice:", &ZuScriptStepEnableDisableChoice::setChoice)
        .op("enabled", &ZuScriptStepEnableDisableChoice::enabled)
        .op("setEnabled:", &ZuScriptStepEnableDisableChoice::setEnabled);
}
