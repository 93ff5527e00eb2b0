/*
 * Turns the presence of the three drag roles into a table column, and compares the roles by
 * identity to decide which events to post. The functions keep no state and only return their
 * answer; posting is left to the caller.
 */
#include "zuvalo/presentation/input_actions.h"

#include "platform/runtime/failure.h"
#include "zuvalo/world/event_names.h"

const char* zuStateTableAction(const ZuInputStateTable& table, int type, const pf::Dictionary* roles) {
    ZU_ASSERT(type >= 0 && type < static_cast<int>(table.size()), "Unknown input event type %d", type);
    auto holds = [roles](const char* key) { return roles && roles->objectForKey(std::string(key)) != nullptr; };
    // A target and a source without an old target give 1 + 0 + 4 = column 5.
    int index = (holds(kZuTargetKey) ? 1 : 0) + (holds(kZuOldKey) ? 2 : 0) + (holds(kZuSrcKey) ? 4 : 0);
    return table[static_cast<std::size_t>(type)][static_cast<std::size_t>(index)];
}

// Moving from item A to item B posts the off event for A, then describes B; staying on A posts
// nothing.
ZuActionPosts zuDescribePosts(pf::Object* target, pf::Object* old) {
    ZuActionPosts posts;
    if (old && target != old) posts.push_back({kZuOffDescribeItemEvent, old});
    if (target && target != old) posts.push_back({kZuDescribeItemEvent, target});
    return posts;
}

// When both roles are the same item, it gets one off event, not two.
ZuActionPosts zuOffDescribePosts(pf::Object* target, pf::Object* old) {
    ZuActionPosts posts;
    if (old) posts.push_back({kZuOffDescribeItemEvent, old});
    if (target && target != old) posts.push_back({kZuOffDescribeItemEvent, target});
    return posts;
}

ZuActionPosts zuAboutUseWithPosts(pf::Object* target, pf::Object* old, pf::Object* source) {
    ZuActionPosts posts;
    if (old && target != old) posts.push_back({kZuOffUseItemWithEvent, old});
    if (source != target && target != old) posts.push_back({kZuAboutToUseItemWithEvent, target});
    return posts;
}

// An old target that is also the target gets no off event, only the use; an item is never used
// with itself.
ZuActionPosts zuUseWithPosts(pf::Object* target, pf::Object* old, pf::Object* source) {
    ZuActionPosts posts;
    if (old && source != old && target != old) posts.push_back({kZuOffUseItemWithEvent, old});
    if (target && source != target) posts.push_back({kZuUseItemWithBeforeApproachEvent, target});
    return posts;
}

ZuActionPosts zuOffUseWithPosts(pf::Object* target, pf::Object* old, pf::Object* source) {
    ZuActionPosts posts;
    if (old && source != old) posts.push_back({kZuOffUseItemWithEvent, old});
    if (target) posts.push_back({kZuOffUseItemWithEvent, target});
    return posts;
}
