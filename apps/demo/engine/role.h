#pragma once
// Roles give an earlier-generation item its optional properties. A role knows its item (not owning
// it); the item holds each role in a slot named after the role's class, at most one per class.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuItem;

class ZuRole : public ZuCodingReflective {
    PF_OBJECT(ZuRole, ZuCodingReflective)
public:
    ZuRole() = default;

    void init() { initWithItem(nullptr); }
    virtual void initWithItem(ZuItem* item);
    // Description files: the role belongs to the item on top of the stack and is attached at once.
    void initWithStack(pf::MutableArray* stack);
    // The item's key for this role: the class name without its two-letter prefix, first letter
    // lower-cased ("ZuWalkableAreaRole" gives "walkableAreaRole").
    std::string roleKey() const;
    // Sets the role in its item's slot; fails when the slot is taken.
    void setInversePropertyOnItem();

    ZuItem* item() const;
    void setItem(ZuItem* item);

private:
    pf::Weak<ZuItem> item_;
    static void describe(pf::ClassBuilder<ZuRole>& c);
};

}  // namespace demo
