/*
 * Keeps an item's states in a dictionary and finds the current one by name, caching the result
 * against a change count that all item states share. Each operation here that alters the states or
 * the current name raises that count, which makes the next call to current() look the state up
 * again. The states are not saved with the aspect, so they have to be added again after a load.
 */
#include "zuvalo/world/state_aspect.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuStateAspect)

void ZuStateAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    // Only the dictionary is dropped from the keys here; the current name is left among them.
    keys->removeObject(pf::str("itemStates"));
}

void ZuStateAspect::init() {
    ZuAspect::init();
    reinit();
}

void ZuStateAspect::initWithCoder(pf::Coder& coder) {
    ZuAspect::initWithCoder(coder);
    // Runs after the base has decoded, so the aspect starts with an empty dictionary whatever was
    // read.
    reinit();
}

void ZuStateAspect::reinit() { setItemStates(pf::MutableDictionary::make()); }

void ZuStateAspect::addItemState(ZuItemState* state) {
    ZU_ASSERT(state && state->name(), "an item state needs a name");
    // A name already set is kept: if it is "open", adding "closed" first does not make "closed"
    // current.
    if (!currentName_) currentName_ = state->name();
    itemStates_->setObjectForKey(state, state->name());
    // One call covers both writes above, which bypass the setters; without it current() could keep
    // returning a replaced state.
    ZuItemState::countChange();
}

ZuItemState* ZuStateAspect::itemStateWithName(const std::string& name) const {
    return itemStates_ ? pf::as<ZuItemState>(itemStates_->objectForKey(name)) : nullptr;
}

ZuItemState* ZuStateAspect::current() const {
    // A failed lookup is cached too, so a name without a state costs one search per change.
    if (cachedCurrentAt_ != ZuItemState::changeCount()) {
        cachedCurrent_ =
            currentName_ && itemStates_ ? pf::as<ZuItemState>(itemStates_->objectForKey(currentName_.get())) : nullptr;
        cachedCurrentAt_ = ZuItemState::changeCount();
    }
    return cachedCurrent_.get();
}

void ZuStateAspect::setCurrentName(pf::String* name) {
    currentName_ = name;
    ZuItemState::countChange();
}

void ZuStateAspect::setItemStates(pf::MutableDictionary* states) {
    itemStates_ = states;
    ZuItemState::countChange();
}

void ZuStateAspect::changeToItemStateWithName(pf::String* name) {
    setCurrentName(name);
    setDirty();
}

void ZuStateAspect::describe(pf::ClassBuilder<ZuStateAspect>& c) {
    c.field("itemStates", &ZuStateAspect::itemStates_)
        .field("currentName", &ZuStateAspect::currentName_)
        .classOp("adjustEncodeKeyList:", &ZuStateAspect::adjustEncodeKeyList)
        .op("reinit", &ZuStateAspect::reinit)
        .op("addItemState:", &ZuStateAspect::addItemState)
        .fn("itemStateWithName:",
            [](const ZuStateAspect& a, const std::string& name) { return a.itemStateWithName(name); })
        .op("current", &ZuStateAspect::current)
        .op("changeToItemStateWithName:", &ZuStateAspect::changeToItemStateWithName)
        .op("currentName", &ZuStateAspect::currentName)
        .op("setCurrentName:", &ZuStateAspect::setCurrentName)
        .op("itemStates", &ZuStateAspect::itemStates)
        .op("setItemStates:", &ZuStateAspect::setItemStates);
}
