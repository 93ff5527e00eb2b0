/*
 * Puts the built-in rule classes into a registry. The general ZuAboutToRule is listed beside its
 * two ready-made subclasses, so a description can also create it and give it a key and event names
 * of its own.
 */
#include "zuvalo/builtin/register_builtin.h"

#include "zuvalo/builtin/approach_rule.h"
#include "zuvalo/builtin/drag_rule.h"
#include "zuvalo/builtin/player_rules.h"
#include "zuvalo/builtin/portal_rule.h"
#include "zuvalo/builtin/ribbon_rules.h"

void zuRegisterBuiltinRuleClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls :
         {&ZuAboutToRule::staticClass(), &ZuAboutToTakeItemRule::staticClass(), &ZuAboutToUseItemWithRule::staticClass(),
          &ZuApproachRule::staticClass(), &ZuDescribeItemRule::staticClass(), &ZuDragRule::staticClass(),
          &ZuPortalRule::staticClass(), &ZuTakeItemRule::staticClass(), &ZuWalkRule::staticClass(),
          &ZuUnhandledUseEventsRule::staticClass(), &ZuLookAtItemRule::staticClass()})
        registry.add(*cls);
}
