#pragma once
// The earlier generation's dialog: the choice ids it offers now, as a stack of levels. Scripts push
// a level before they change the offered choices for a sub-conversation and pop it to return. The
// current level is the last; its ids are kept sorted. There is always at least one level.

#include <string>

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuDialog final : public ZuCodingReflective {
    PF_OBJECT(ZuDialog, ZuCodingReflective)
public:
    ZuDialog() = default;

    void initWithName(pf::String* name);
    // Description files: a named dialog is made on its first mention.
    void initWithNameStack(pf::String* name, pf::MutableArray*) { initWithName(name); }

    // ".rest" is "<name>.rest"; any other id stays as it is; ".." is a broken contract.
    std::string resolveRelativeChoiceId(const std::string& id) const;
    void pushState();
    // The earlier level becomes current again; the last level cannot go.
    void popState();
    // Adds the resolved id to the current level, once, keeping it sorted.
    void addChoice(pf::String* id);
    void removeChoice(pf::String* id);
    void removeAllChoices();
    pf::MutableArray* currentChoices() const;

    pf::String* name() const { return name_.get(); }
    void setName(pf::String* name) { name_ = name; }
    pf::MutableArray* choicesStack() const { return choicesStack_.get(); }
    void setChoicesStack(pf::MutableArray* stack) { choicesStack_ = stack; }

private:
    pf::Ref<pf::String> name_;
    pf::Ref<pf::MutableArray> choicesStack_;
    static void describe(pf::ClassBuilder<ZuDialog>& c);
};

}  // namespace demo
