/*
 * Fills one class registry in a single pass from top to bottom, the platform's groups first and
 * the engine's after them. Between the registrations stand calls that take no registry: they seed
 * the random numbers, add extensions and install the language, its factories and the steps. Each
 * factory or step call comes after the registration of the classes of its own group. Nothing is
 * returned and nothing is checked here.
 */
#include "zuvalo/engine/engine.h"

#include <ctime>

#include "gellwin/extensions.h"
#include "gellwin/random.h"
#include "platform/foundation/foundation.h"
#include "platform/layers/register.h"
#include "platform/ui/register.h"
#include "zuvalo/aspects/register_basic_aspects.h"
#include "zuvalo/aspects/register_sprite_aspects.h"
#include "zuvalo/aspects/sprite_factories.h"
#include "zuvalo/builtin/register_builtin.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/extra_rules/register_extra_rules.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/language/language.h"
#include "zuvalo/movement/register_movement.h"
#include "zuvalo/pathfinding/register_pathfinding.h"
#include "zuvalo/presentation/register_context.h"
#include "zuvalo/presentation/register_handlers.h"
#include "zuvalo/presentation/register_presentation.h"
#include "zuvalo/refs/register_refs.h"
#include "zuvalo/saves/register.h"
#include "zuvalo/scripts/register_scripts.h"
#include "zuvalo/scripts/script_factories.h"
#include "zuvalo/selftest/register_selftest.h"
#include "zuvalo/sound/register_sound.h"
#include "zuvalo/sprites/register_geometry.h"
#include "zuvalo/sprites/register_sprites.h"
#include "zuvalo/steps/register_steps.h"
#include "zuvalo/world/game.h"

void zuRegisterEngine(pf::ClassRegistry& r) {
    pf::registerClasses(r);
    pf::registerFoundationClasses(r);
    pf::registerLayerClasses(r);
    pf::registerUIClasses(r);
    gwRegisterClasses(r);
    gwRegisterExtensions();
    // The clock is commonly counted in whole seconds, so two starts within the same second draw
    // the same seed. Running the registration again seeds again.
    gwSeedRandom(static_cast<unsigned>(std::time(nullptr)));
    zuRegisterCodingClasses(r);
    zuRegisterLocalizeExtension();
    zuRegisterDiffCodingClasses(r);
    zuRegisterWorldClasses(r);
    zuRegisterConditionClasses(r);
    zuRegisterGeometryClasses(r);
    zuRegisterSpriteClasses(r);
    zuRegisterPathFindingClasses(r);
    zuRegisterBasicAspectClasses(r);
    zuRegisterSpriteAspectClasses(r);
    // The language goes in ahead of the sprite factories, the script factories and the steps,
    // which add to it; keep a new factory call below this line.
    zuInstallDescriptionLanguage();
    zuAddSpriteFactories();
    zuRegisterScriptClasses(r);
    zuAddScriptFactories();
    zuRegisterSoundClasses(r);
    zuRegisterPresentationClasses(r);
    zuRegisterContextClasses(r);
    zuRegisterHandlerClasses(r);
    zuRegisterMovementClasses(r);
    zuRegisterStepClasses(r);
    zuInstallSteps();
    zuRegisterBuiltinRuleClasses(r);
    zuRegisterExtraRuleClasses(r);
    zuRegisterRefClasses(r);
    zuRegisterSaveClasses(r);
    zuRegisterSelfTestClasses(r);
}
