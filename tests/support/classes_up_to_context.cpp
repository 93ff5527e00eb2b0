/*
 * Registers a fixed list of class groups in the registry passed in, going from the runtime and the
 * platform through coding, conditions and world up to sprites, aspects, sound, presentation and
 * context. Unlike addAspectClassesOnce it keeps no state, so each call registers the whole list
 * again, and it neither calls the path finding registration nor installs the description language.
 */
#include "tests/support/classes_up_to_context.h"

#include "platform/foundation/foundation.h"
#include "platform/layers/register.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/register.h"
#include "zuvalo/aspects/register_basic_aspects.h"
#include "zuvalo/aspects/register_sprite_aspects.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/presentation/register_context.h"
#include "zuvalo/presentation/register_presentation.h"
#include "zuvalo/sound/register_sound.h"
#include "zuvalo/sprites/register_geometry.h"
#include "zuvalo/sprites/register_sprites.h"
#include "zuvalo/world/game.h"

void registerClassesUpToContext(pf::ClassRegistry& r) {
    pf::registerClasses(r);
    pf::registerFoundationClasses(r);
    pf::registerLayerClasses(r);
    pf::registerUIClasses(r);
    zuRegisterCodingClasses(r);
    zuRegisterDiffCodingClasses(r);
    zuRegisterConditionClasses(r);
    zuRegisterWorldClasses(r);
    zuRegisterGeometryClasses(r);
    zuRegisterSpriteClasses(r);
    zuRegisterBasicAspectClasses(r);
    zuRegisterSpriteAspectClasses(r);
    zuRegisterSoundClasses(r);
    zuRegisterPresentationClasses(r);
    zuRegisterContextClasses(r);
}
