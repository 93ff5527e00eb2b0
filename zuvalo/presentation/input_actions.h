#pragma once
// The input state tables and what their actions post, decided from the drag roles alone, so that
// the handlers of every engine generation classify and post alike.

#include <array>
#include <vector>

#include "platform/runtime/dictionary.h"

// The keys of the drag roles in a role dictionary (and in the context's drag user data).
inline constexpr const char kZuSrcKey[] = "kZuSrcKey";
inline constexpr const char kZuOldKey[] = "kZuOldKey";
inline constexpr const char kZuTargetKey[] = "kZuTargetKey";

// What a click or a drag event is for the state tables.
enum ZuInputEventType {
    kZuSingleClick = 0,
    kZuDoubleClick = 1,
    kZuDragStart = 2,
    kZuDragMove = 3,
    kZuDrop = 4,
    kZuDragCancelled = 5,
    kZuIgnoreEvent = 6,
};

// Rows: the event types. Columns: 1 with a target + 2 with an old target + 4 with a source. A cell
// names an action operation ("look:point:event:"), or is none for nothing to do.
using ZuInputStateTable = std::array<std::array<const char*, 8>, 7>;

// The actions the tables share; an empty cell (nullptr) does nothing.
namespace zu_actions {
inline constexpr const char* nA = "notApplicable:point:event:";
inline constexpr const char* use = "use:point:event:";
inline constexpr const char* startDrag = "startDrag:point:event:";
inline constexpr const char* describeItem = "describe:point:event:";
inline constexpr const char* offDescribe = "offDescribe:point:event:";
inline constexpr const char* aboutUseW = "aboutUseW:point:event:";
inline constexpr const char* useW = "useW:point:event:";
inline constexpr const char* offUseW = "offUseW:point:event:";
inline constexpr const char* none = nullptr;
}  // namespace zu_actions

// The table's action for the event type and the roles the dictionary holds, or none.
const char* zuStateTableAction(const ZuInputStateTable& table, int type, const pf::Dictionary* roles);

// One event an action posts, and the item it is about.
struct ZuActionPost {
    const char* event;
    pf::Object* about;
};
using ZuActionPosts = std::vector<ZuActionPost>;

// In the order they are posted, for the roles target, old target and source (each may be none).
ZuActionPosts zuDescribePosts(pf::Object* target, pf::Object* old);
ZuActionPosts zuOffDescribePosts(pf::Object* target, pf::Object* old);
ZuActionPosts zuAboutUseWithPosts(pf::Object* target, pf::Object* old, pf::Object* source);
ZuActionPosts zuUseWithPosts(pf::Object* target, pf::Object* old, pf::Object* source);
ZuActionPosts zuOffUseWithPosts(pf::Object* target, pf::Object* old, pf::Object* source);
