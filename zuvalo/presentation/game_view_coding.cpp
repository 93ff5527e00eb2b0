/*
 * Works by subtraction: a field registered below pf::View becomes a key unless removed here, so a
 * new field is saved by default.
 */
#include "zuvalo/presentation/game_view_coding.h"

#include "platform/ui/view.h"
#include "zuvalo/foundation/coding_reflective.h"

pf::Ref<pf::MutableArray> zuGameViewEncodeKeys(const pf::Class& viewClass) {
    auto keys = pf::MutableArray::make();
    ZuAddReflectionKeys(&viewClass, &pf::View::staticClass(), std::nullopt, true, keys);
    keys->removeObject(pf::str("beginPoint"));
    keys->removeObject(pf::str("dragEvent"));
    return keys;
}
