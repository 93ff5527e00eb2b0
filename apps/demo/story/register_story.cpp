/*
 * Adds the story and portal rule classes to the registry the caller passes in.
 */
#include "apps/demo/story/register_story.h"

#include "apps/demo/story/portal_rule.h"
#include "apps/demo/story/story_rule.h"

namespace demo {

void registerStoryClasses(pf::ClassRegistry& registry) {
    registry.add(ZuStoryRule::staticClass());
    registry.add(ZuPortalRule::staticClass());
}

}  // namespace demo
