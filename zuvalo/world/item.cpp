/*
 * Keeps the parts of a world item as a singly linked chain of aspects, starting at firstAspect_
 * and joined by each aspect's own next link. New aspects go in at the front, and lookups and the
 * game's round calls walk the chain from there. The position, state and sprite aspects are also
 * reached through weak caches, which find or create the aspect on first use and need a running
 * game to create one. Names and descriptions shown to the player depend on the item's current
 * state. Nesting in another item goes through operations looked up by name, so the item also works
 * where no containment aspects exist.
 */
#include "zuvalo/world/item.h"

#include <optional>

#include "platform/foundation/bundle.h"
#include "platform/runtime/builder.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuItem)

namespace {

// Walks the chain reading each link before the call, so an aspect that unlinks itself does not cut
// the walk short.
template <class F>
void forEachAspect(ZuAspect* first, F&& call) {
    // The references keep both the current aspect and the following one alive while the call runs.
    // An aspect added during the walk goes in at the front, so this walk does not reach it.
    pf::Ref<ZuAspect> aspect(first);
    while (aspect) {
        pf::Ref<ZuAspect> next(aspect->next());
        call(*aspect);
        aspect = std::move(next);
    }
}

// The text of a localisation table for the key, or none when the table has no entry.
std::optional<std::string> tableEntry(const std::string& key, const std::string& fallback, const char* table) {
    // The table hands back the fallback when it has no entry, so getting the fallback counts as a
    // miss. For key "lamp.on" with fallback "lamp", the answer "lamp" means none; an entry whose
    // text equals the fallback is treated the same way.
    std::string text = pf::Bundle::main().localizedString(key, fallback, table);
    if (text == fallback) return std::nullopt;
    return text;
}

}  // namespace

// Takes the chain and its caches out of the saved keys and adds nestedIn, which has no field
// behind it, only a getter and a setter operation. The base class adjusts the list last, after
// these changes.
void ZuItem::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    for (const char* key : {"firstAspect", "positionAspect", "stateAspect", "spriteAspect", "behaviorAspect"})
        keys->removeObject(pf::str(key));
    keys->addObject(pf::str("nestedIn"));
    ZuDiffCoding::adjustEncodeKeyList(cls, keys);
}

// Subclasses match too, and the walk starts at the front, so of several matches the one added last
// is answered.
ZuAspect* ZuItem::aspectForClass(const pf::Class& cls) const {
    for (ZuAspect* a = firstAspect_.get(); a; a = a->next())
        if (a->isKindOf(cls)) return a;
    return nullptr;
}

int ZuItem::countAspects() const {
    int n = 0;
    for (ZuAspect* a = firstAspect_.get(); a; a = a->next()) ++n;
    return n;
}

void ZuItem::addAspect(ZuAspect* aspect) {
    ZU_ASSERT(aspect, "Cannot add nil aspect");
    ZU_ASSERT(!hasAspectForClass(aspect->objClass()), "Aspect of same class already defined");
    ZU_ASSERT(!aspect->item(), "Aspect already assigned to an item: %@", aspect->item());
    ZU_ASSERT(!aspect->next(), "Aspect next pointer is non-nil: %@ next: %@", aspect, aspect->next());
    int before = countAspects();
    // The new aspect must take over the old chain before the head is replaced, or the rest of the
    // chain would be lost. didAddToItem runs once the aspect is linked, so it can already find its
    // neighbours.
    aspect->setNext(firstAspect_);
    firstAspect_ = aspect;
    aspect->didAddToItem(this);
    int after = countAspects();
    // With 2 aspects before, there must be 3 now. A didAddToItem that itself adds an aspect would
    // make it 4 and fail here.
    ZU_ASSERT(after == before + 1, "Aspect count changed from %d to %d", before, after);
}

ZuAspect* ZuItem::addOrCreateAspectOfClass(const pf::Class& cls) {
    if (ZuAspect* found = aspectForClass(cls)) return found;
    ZuGame* game = ZuGame::game();
    // The game answers the aspect already registered under this class and item name, if there is
    // one, and makes one otherwise.
    ZuAspect* made = game ? game->createAspectWithClassName(cls.name(), name()) : nullptr;
    ZU_ASSERT(made, "Failed to create aspect with class %@", cls.name());
    addAspect(made);
    return made;
}

void ZuItem::removeAspect(ZuAspect* aspect) {
    if (!aspect) return;
    // The chain may hold the last reference, and the aspect is still needed below to clear its
    // link. That link must be nil before addAspect will accept the aspect again.
    pf::Ref<ZuAspect> keep(aspect);
    if (firstAspect_.get() == aspect) {
        firstAspect_ = aspect->next();
    } else {
        for (ZuAspect* a = firstAspect_.get(); a; a = a->next()) {
            if (a->next() == aspect) {
                a->setNext(aspect->next());
                break;
            }
        }
    }
    aspect->setNext(nullptr);
}

ZuAspect* ZuItem::coreAspect(pf::Weak<ZuAspect>& cache, const pf::Class& cls) {
    // The weak cache empties itself when the aspect dies, so the next request finds or creates
    // another.
    if (!cache) cache = addOrCreateAspectOfClass(cls);
    return cache.get();
}

ZuAspect* ZuItem::coreAspect(pf::Weak<ZuAspect>& cache, const char* className) {
    if (cache) return cache.get();
    pf::Class* cls = pf::ClassRegistry::current().classNamed(className);
    ZU_ASSERT(cls, "Failed to create aspect with class %@", className);
    return coreAspect(cache, *cls);
}

ZuAspect* ZuItem::Position() { return coreAspect(positionAspect_, "ZuPositionAspect"); }
ZuAspect* ZuItem::Sprite() { return coreAspect(spriteAspect_, "ZuSpriteAspect"); }
// Asked by several aspects of every item in view each round: the class is reached only on first use.
ZuStateAspect* ZuItem::State() {
    ZuAspect* found = stateAspect_.get();
    return static_cast<ZuStateAspect*>(found ? found : coreAspect(stateAspect_, ZuStateAspect::staticClass()));
}

void ZuItem::makeAspectsPerformSelector(pf::Sel selector) {
    forEachAspect(firstAspect_, [&](ZuAspect& a) { pf::perform(&a, selector); });
}

// The game calls this on joining items before their first tick of the round, and after the leaving
// items were told they became inactive.
void ZuItem::didBecomeActive() {
    forEachAspect(firstAspect_, [](ZuAspect& a) { a.didBecomeActive(); });
}

void ZuItem::didBecomeInactive() {
    forEachAspect(firstAspect_, [](ZuAspect& a) { a.didBecomeInactive(); });
}

void ZuItem::tick(double time) {
    forEachAspect(firstAspect_, [time](ZuAspect& a) { a.tick(time); });
}

std::string ZuItem::description() const {
    if (!name()) return pf::format("[Item %p]", static_cast<const void*>(this));
    return pf::format("[Item %@:%03x]", name(), zuIdentityTag(this));
}

// Empty when there is no current state or it has no name. Asking creates the state aspect if the
// item lacks one.
std::string ZuItem::stateName() {
    ZuItemState* state = State()->current();
    return state && state->name() ? state->name()->str() : std::string();
}

// For an item "lamp" in state "on" this tries "lamp.on", then "lamp", and finally answers the bare
// name.
std::string ZuItem::localizedMoniker() {
    std::string n = nameText();
    std::string s = stateName();
    if (!s.empty())
        if (auto text = tableEntry(n + "." + s, n, "ItemMonikers")) return *text;
    return pf::Bundle::main().localizedString(n, n, "ItemMonikers");
}

// Tries the state's entry, then the item's own, and falls back to the moniker when the table has
// neither.
std::string ZuItem::localizedDescription() {
    std::string n = nameText();
    std::string s = stateName();
    if (!s.empty())
        if (auto text = tableEntry(n + "." + s, n, "ItemDescriptions")) return *text;
    if (auto text = tableEntry(n, n, "ItemDescriptions")) return *text;
    return localizedMoniker();
}

ZuItem* ZuItem::nestedIn() const {
    static const pf::Sel contained = pf::sel("contained");
    if (!pf::respondsToSelector(this, contained)) return nullptr;
    pf::Ref<pf::Object> containedAspect = pf::perform(const_cast<ZuItem*>(this), contained);
    if (!containedAspect) return nullptr;
    // The container is itself an aspect; the item that owns it is the answer.
    pf::Ref<pf::Object> container = pf::valueForKey(containedAspect, "container");
    auto* containerAspect = pf::as<ZuAspect>(container.get());
    return containerAspect ? containerAspect->item() : nullptr;
}

void ZuItem::setNestedIn(ZuItem* container) {
    static const pf::Sel makeContained = pf::sel("Contained");
    static const pf::Sel containerOf = pf::sel("container");
    if (!pf::respondsToSelector(this, makeContained)) {
        pf::log("%@ cannot be nested in %@: no containment aspects in this program", this, container);
        return;
    }
    // Leaving the old container may drop the last reference to this item, which is still to be
    // added to the new one.
    pf::Ref<ZuItem> keep(this);
    pf::Ref<pf::Object> contained = pf::perform(this, makeContained);
    pf::perform(contained, "removeFromContainer");
    // The item has already left its old container here, so a null container simply leaves it
    // un-nested.
    if (!container || !pf::respondsToSelector(container, containerOf)) return;
    pf::Ref<pf::Object> target = pf::perform(container, containerOf);
    if (target) pf::perform(target, "addContainedItem:", {this});
}

// Operations taking a class are wrapped to handle a nil one: the lookups answer none or false,
// while addOrCreateAspectOfClass: asserts.
void ZuItem::describe(pf::ClassBuilder<ZuItem>& c) {
    c.field("firstAspect", &ZuItem::firstAspect_)
        .field("positionAspect", &ZuItem::positionAspect_)
        .field("stateAspect", &ZuItem::stateAspect_)
        .field("spriteAspect", &ZuItem::spriteAspect_)
        .field("behaviorAspect", &ZuItem::behaviorAspect_)
        .classOp("adjustEncodeKeyList:", &ZuItem::adjustEncodeKeyList)
        .fn("aspectForClass:", [](ZuItem& i, pf::Class* cls) { return cls ? i.aspectForClass(*cls) : nullptr; })
        .fn("hasAspectForClass:", [](ZuItem& i, pf::Class* cls) { return cls && i.hasAspectForClass(*cls); })
        .op("countAspects", &ZuItem::countAspects)
        .op("addAspect:", &ZuItem::addAspect)
        .fn("addOrCreateAspectOfClass:",
            [](ZuItem& i, pf::Class* cls) {
                ZU_ASSERT(cls, "Failed to create aspect with class %@", cls);
                return i.addOrCreateAspectOfClass(*cls);
            })
        .op("removeAspect:", &ZuItem::removeAspect)
        // Its game is gone: the aspects, and the rules and behaviours in them, go with it.
        .fn("discardWithGame", [](ZuItem& i) { i.setFirstAspect(nullptr); })
        .op("Position", &ZuItem::Position)
        .op("State", &ZuItem::State)
        .op("Sprite", &ZuItem::Sprite)
        .op("makeAspectsPerformSelector:", &ZuItem::makeAspectsPerformSelector)
        .op("didBecomeActive", &ZuItem::didBecomeActive)
        .op("didBecomeInactive", &ZuItem::didBecomeInactive)
        .op("tick:", &ZuItem::tick)
        .op("localizedMoniker", &ZuItem::localizedMoniker)
        .op("localizedDescription", &ZuItem::localizedDescription)
        .op("nestedIn", &ZuItem::nestedIn)
        .op("setNestedIn:", &ZuItem::setNestedIn)
        .op("firstAspect", &ZuItem::firstAspect)
        .op("setFirstAspect:", &ZuItem::setFirstAspect);
}
