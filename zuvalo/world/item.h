#pragma once
// A game object: a name and a chain of aspects, at most one per class, newest first.

#include <cstdint>

#include "zuvalo/world/rule_owner.h"
#include "zuvalo/world/aspect.h"

class ZuStateAspect;
class ZuBehaviorAspect;
class ZuRuleAspect;

class ZuItem : public ZuDiffCoding, public ZuRuleOwner {
    PF_OBJECT(ZuItem, ZuDiffCoding)
public:
    ZuItem() = default;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // The first aspect, in chain order, that is of the class or a subclass.
    ZuAspect* aspectForClass(const pf::Class& cls) const;
    template <class T>
    T* aspect() const {
        return static_cast<T*>(aspectForClass(T::staticClass()));
    }
    bool hasAspectForClass(const pf::Class& cls) const { return aspectForClass(cls) != nullptr; }
    int countAspects() const;
    void addAspect(ZuAspect* aspect);
    // The aspect of the class, made through the game's aspect registry when the item has none.
    ZuAspect* addOrCreateAspectOfClass(const pf::Class& cls);
    void removeAspect(ZuAspect* aspect);

    // Core aspects, made on first use. Position and Sprite are classes of the aspects library, found
    // by name; Behavior is defined by the behaviours library.
    ZuAspect* Position();
    ZuStateAspect* State();
    ZuAspect* Sprite();
    ZuBehaviorAspect* Behavior();

    void makeAspectsPerformSelector(pf::Sel selector);
    void didBecomeActive();
    void didBecomeInactive();
    void tick(double time);

    std::string description() const override;
    std::string localizedMoniker();
    std::string localizedDescription();

    // The item whose container holds this item, or none. Containment is kept by the containment aspects
    // and reached through the operations they add ("contained", "Contained", "container").
    ZuItem* nestedIn() const;
    void setNestedIn(ZuItem* container);

    // Rules installed on the item, kept by its rule aspect; defined by the rules library.
    ZuRuleAspect* rule() const;
    ZuRuleAspect* Rule();
    void _installRule(ZuRule* rule) override;
    void _uninstallRule(ZuRule* rule) override;

    ZuAspect* firstAspect() const { return firstAspect_.get(); }
    void setFirstAspect(ZuAspect* aspect) { firstAspect_ = aspect; }

private:
    friend class ZuGame;
    ZuAspect* coreAspect(pf::Weak<ZuAspect>& cache, const pf::Class& cls);
    ZuAspect* coreAspect(pf::Weak<ZuAspect>& cache, const char* className);
    std::string stateName();

    pf::Ref<ZuAspect> firstAspect_;
    pf::Weak<ZuAspect> positionAspect_;
    pf::Weak<ZuAspect> stateAspect_;
    pf::Weak<ZuAspect> spriteAspect_;
    pf::Weak<ZuAspect> behaviorAspect_;
    // The round's mark of whether the item was or is active (ZuGame::updateActiveItems); never saved.
    std::uint64_t cachedRoundMark_ = 0;
    static void describe(pf::ClassBuilder<ZuItem>& c);
};
