#pragma once
// Instant steps on the world's conditions, on sounds, dialogs and choices, and on the context's
// input mode and camera.

#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/scripts/choice.h"
#include "zuvalo/scripts/dialog.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/steps/script_step_non_item.h"

// Solves the puzzle in the script's context.
class ZuScriptStepSolvePuzzle final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepSolvePuzzle, ZuScriptStepNonItem)
public:
    ZuScriptStepSolvePuzzle() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    ZuPuzzle* puzzle() const { return puzzle_.get(); }
    void setPuzzle(ZuPuzzle* puzzle) { puzzle_ = puzzle; }

private:
    pf::Ref<ZuPuzzle> puzzle_;
    static void describe(pf::ClassBuilder<ZuScriptStepSolvePuzzle>& c);
};

// Plays the sound when it runs; a step that is skipped over plays nothing.
class ZuScriptStepPlaySound final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepPlaySound, ZuScriptStepNonItem)
public:
    ZuScriptStepPlaySound() = default;

    pf::Ref<pf::Object> copy() const override;
    void activate() override;

    ZuSound* sound() const { return sound_.get(); }
    void setSound(ZuSound* sound) { sound_ = sound; }

private:
    pf::Ref<ZuSound> sound_;
    static void describe(pf::ClassBuilder<ZuScriptStepPlaySound>& c);
};

// Switches the context's modal input on or off; an abort switches it off.
class ZuScriptStepSetModal final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepSetModal, ZuScriptStepNonItem)
public:
    ZuScriptStepSetModal() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;
    void abort() override;

    bool isBlocking() const { return isBlocking_; }
    void setIsBlocking(bool blocking) { isBlocking_ = blocking; }

private:
    bool isBlocking_ = false;
    static void describe(pf::ClassBuilder<ZuScriptStepSetModal>& c);
};

class ZuScriptStepChangeToCamera final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepChangeToCamera, ZuScriptStepNonItem)
public:
    ZuScriptStepChangeToCamera() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    ZuCamera* camera() const { return camera_.get(); }
    void setCamera(ZuCamera* camera) { camera_ = camera; }

private:
    pf::Ref<ZuCamera> camera_;
    static void describe(pf::ClassBuilder<ZuScriptStepChangeToCamera>& c);
};

// Switches the camera between the two views of a pair of the item's view-shift aspect: from the view
// the camera stands at to the other one of its pair, or to the first view of the first pair when the
// camera stands at none of them. The views are the room's named view origins; the camera glides there.
class ZuScriptStepShiftView final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepShiftView, ZuScriptStepNonItem)
public:
    ZuScriptStepShiftView() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    ZuItem* item() const { return item_.get(); }
    void setItem(ZuItem* item) { item_ = item; }

private:
    pf::Ref<ZuItem> item_;
    static void describe(pf::ClassBuilder<ZuScriptStepShiftView>& c);
};

// The base of the steps on a dialog.
class ZuScriptStepDialogStep : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepDialogStep, ZuScriptStepNonItem)
public:
    ZuScriptStepDialogStep() = default;

    pf::Ref<pf::Object> copy() const override;

    ZuDialog* dialog() const { return dialog_.get(); }
    void setDialog(ZuDialog* dialog) { dialog_ = dialog; }

private:
    pf::Ref<ZuDialog> dialog_;
    static void describe(pf::ClassBuilder<ZuScriptStepDialogStep>& c);
};

// Shows the dialog's choices in the context's dialog panel; needs a context.
class ZuScriptStepResumeDialog final : public ZuScriptStepDialogStep {
    PF_OBJECT(ZuScriptStepResumeDialog, ZuScriptStepDialogStep)
public:
    ZuScriptStepResumeDialog() = default;

    void commit() override;
};

class ZuScriptStepEnableDisableChoice final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepEnableDisableChoice, ZuScriptStepNonItem)
public:
    ZuScriptStepEnableDisableChoice() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    ZuChoice* choice() const { return choice_.get(); }
    void setChoice(ZuChoice* choice) { choice_ = choice; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    pf::Ref<ZuChoice> choice_;
    bool enabled_ = false;
    static void describe(pf::ClassBuilder<ZuScriptStepEnableDisableChoice>& c);
};
