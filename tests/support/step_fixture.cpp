/*
 * Puts the step library on top of the script fixture and defines the context that records. Calls
 * that steps make on that context become lines of text in calls, in the order they were made. The
 * base SetUp() has to come first, as it fills and installs the registry and starts the game; the
 * further classes then join that same registry.
 */
#include "tests/support/step_fixture.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/register_basic_aspects.h"
#include "zuvalo/aspects/register_sprite_aspects.h"
#include "zuvalo/movement/register_movement.h"
#include "zuvalo/presentation/register_presentation.h"
#include "zuvalo/sound/register_sound.h"
#include "zuvalo/sprites/register_geometry.h"
#include "zuvalo/sprites/register_sprites.h"
#include "zuvalo/steps/register_steps.h"

PF_DEFINE_CLASS(ZuRecordingContext)

void ZuRecordingContext::tiltTo(float degrees) {
    // The tilt is kept as well as recorded; 22.5 degrees gives the line "tiltTo: 22.5".
    setTiltDegrees(degrees);
    calls.push_back(pf::format("tiltTo: %g", degrees));
}

void ZuRecordingContext::changeToCamera(ZuCamera* camera) { calls.push_back(pf::format("changeToCamera: %@", camera)); }
void ZuRecordingContext::resumeDialog(ZuDialog* dialog) { calls.push_back(pf::format("resumeDialog: %@", dialog)); }

pf::Layer* ZuRecordingContext::rootLayer() const {
    // Later calls answer the same layer, so what one step puts on it is there for the next.
    if (!ownRootLayer_) ownRootLayer_ = pf::make<pf::Layer>();
    return ownRootLayer_.get();
}

ZuInventoryAspect* ZuRecordingContext::inventory() const {
    return inventoryItem_ ? inventoryItem_->aspect<ZuInventoryAspect>() : nullptr;
}

void ZuRecordingContext::describe(pf::ClassBuilder<ZuRecordingContext>& c) {
    c.field("inventoryItem", &ZuRecordingContext::inventoryItem_);
}

void StepTest::SetUp() {
    ScriptTest::SetUp();
    zuRegisterGeometryClasses(registry);
    zuRegisterSpriteClasses(registry);
    zuRegisterBasicAspectClasses(registry);
    zuRegisterSpriteAspectClasses(registry);
    zuRegisterMovementClasses(registry);
    zuRegisterPresentationClasses(registry);
    zuRegisterSoundClasses(registry);
    zuRegisterStepClasses(registry);
    registry.add(ZuRecordingContext::staticClass());
    zuInstallSteps();
    steps = pf::make<ZuRecordingContext>();
}

void StepTest::TearDown() {
    // Lets go of the context while the game and the installed registry still stand.
    steps = nullptr;
    ScriptTest::TearDown();
}

pf::Ref<ZuItem> StepTest::shownItem(const char* name) {
    pf::Ref<ZuItem> item = itemNamed(name);
    // Called for what it does to the item, as the answer is not used; it comes before the context
    // shows the item.
    zuPosition(*item);
    context->show(item);
    return item;
}

pf::Ref<ZuItem> StepTest::containerItem(const char* name, const pf::Class& cls) {
    pf::Ref<ZuItem> item = itemNamed(name);
    item->addOrCreateAspectOfClass(cls);
    game->itemsByName()->setObjectForKey(item, name);
    return item;
}
