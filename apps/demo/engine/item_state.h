#pragma once
// One named state of an earlier-generation item: its idle behaviour and its sprite group by degree.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuBehavior;

class ZuItemState final : public ZuCodingReflective {
    PF_OBJECT(ZuItemState, ZuCodingReflective)
public:
    ZuItemState() = default;

    void initWithName(pf::String* name);
    // Description files: the state is added to the item on top of the stack.
    void initWithNameStack(pf::String* name, pf::MutableArray* stack);

    pf::String* name() const { return name_.get(); }
    void setName(pf::String* name);
    ZuBehavior* idleBehavior() const { return idleBehavior_.get(); }
    void setIdleBehavior(ZuBehavior* behavior);
    pf::Object* spriteGroupByDegree() const { return spriteGroupByDegree_.get(); }
    void setSpriteGroupByDegree(pf::Object* group) { spriteGroupByDegree_ = group; }

private:
    pf::Ref<pf::String> name_;
    pf::Ref<ZuBehavior> idleBehavior_;
    pf::Ref<pf::Object> spriteGroupByDegree_;
    static void describe(pf::ClassBuilder<ZuItemState>& c);
};

}  // namespace demo
