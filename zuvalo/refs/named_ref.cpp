/*
 * Turns a name and one of the game's lookups into the object they stand for, and keeps the result
 * for later calls. The pair comes from itemRef, initWithObjectNameSelector or a saved game;
 * object() sends the lookup to the current game with the name as its argument. Loading and looking
 * up both check the operation against one fixed list. Equality and hash use the pair alone, so
 * whether the object has been found yet makes no difference to them.
 */
#include "zuvalo/refs/named_ref.h"

#include <set>
#include <string>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuNamedRef)

namespace {

// The game's lookups by name: the only operations a reference may ask the game, since its operation
// comes from a save or a description file.
bool isGameLookup(pf::Sel selector) {
    static const std::set<std::string> lookups = {"itemWithName:",   "cameraWithName:", "choiceWithName:",
                                                  "conditionWithName:", "dialogWithName:", "scriptWithName:",
                                                  "setWithName:"};
    return !selector.isNull() && lookups.count(selector.name()) > 0;
}

}  // namespace

void ZuNamedRef::initWithObjectNameSelector(pf::String* name, pf::Sel selector) {
    objectName_ = name;
    selector_ = selector;
    cached_ = nullptr;
}

pf::Ref<ZuNamedRef> ZuNamedRef::itemRef(pf::String* name) {
    auto ref = pf::make<ZuNamedRef>();
    ref->initWithObjectNameSelector(name, pf::sel("itemWithName:"));
    return ref;
}

pf::Object* ZuNamedRef::object() {
    if (cached_) return cached_;
    // A loaded reference may lack its operation; asking the game for nothing would be meaningless.
    ZU_ASSERT(!selector_.isNull(), "ZuNamedRef: NamedRef with name %@ has no selector", objectName_.get());
    // Checked here as well as on loading, because setSelector and initWithObjectNameSelector
    // accept any operation.
    ZU_ASSERT(isGameLookup(selector_), "ZuNamedRef: %s is not one of the game's lookups by name", selector_.c_str());
    ZuGame* game = ZuGame::game();
    ZU_ASSERT(game, "ZuNamedRef: no current game to find %@", objectName_.get());
    // A lookup that finds nothing leaves the cache empty, so a missing object is never kept as an
    // answer.
    cached_ = pf::perform(game, selector_, {objectName_.get()});
    ZU_ASSERT(cached_, "ZuNamedRef: NamedRef did reference non-existing object with name %@, selector %s",
              objectName_.get(), selector_.c_str());
    return cached_;
}

bool ZuNamedRef::isEqual(const pf::Object* other) const {
    if (other == this) return true;
    if (!other || &other->objClass() != &objClass()) return false;
    auto* ref = static_cast<const ZuNamedRef*>(other);
    if (!(ref->selector_ == selector_)) return false;
    // Two references without names are equal, one without a name is not; past this line both names
    // exist.
    if (!objectName_ || !ref->objectName_) return !objectName_ && !ref->objectName_;
    return objectName_->isEqual(ref->objectName_);
}

std::size_t ZuNamedRef::hash() const {
    std::size_t nameHash = objectName_ ? objectName_->hash() : 0;
    // Equal references must hash alike, so only the parts compared by isEqual go in. The shift
    // drops the key's two low bits: 0x1008 becomes 0x402 before the name's hash is mixed in.
    return (reinterpret_cast<std::size_t>(selector_.key()) >> 2) ^ nameHash;
}

void ZuNamedRef::encodeWithCoder(pf::Coder& coder) const {
    coder.encodeObject(objectName_, "objectName");
    // The name is saved because the key is a pointer and means nothing in another run. A missing
    // operation is saved as null.
    coder.encodeObject(selector_.isNull() ? nullptr : pf::str(selector_.name()).get(), "selector");
    ZuRef::encodeWithCoder(coder);
}

void ZuNamedRef::initWithCoder(pf::Coder& coder) {
    ZuRef::initWithCoder(coder);
    objectName_ = ZuDecodeObjectOfClass<pf::String>(coder, "objectName");
    pf::Ref<pf::String> selectorName = ZuDecodeObjectOfClass<pf::String>(coder, "selector");
    selector_ = selectorName ? pf::sel(selectorName->str()) : pf::Sel();
    // A missing operation passes here and fails only when object() is called; an unlisted one
    // fails while loading.
    if (!selector_.isNull() && !isGameLookup(selector_))
        pf::fail(pf::format("ZuNamedRef: the saved operation %s is not one of the game's lookups by name",
                            selector_.c_str()));
    // The object is looked up afresh, in whichever game is current at the first use.
    cached_ = nullptr;
}

void ZuNamedRef::describe(pf::ClassBuilder<ZuNamedRef>& c) {
    c.field("objectName", &ZuNamedRef::objectName_)
        .field("selector", &ZuNamedRef::selector_)
        .field("cached", &ZuNamedRef::cached_)
        .op("initWithObjectName:selector:", &ZuNamedRef::initWithObjectNameSelector)
        .classOp("itemRef:", [](const pf::Class&, pf::String* name) { return pf::Ref<pf::Object>(ZuNamedRef::itemRef(name)); })
        .op("objectName", &ZuNamedRef::objectName)
        .op("setObjectName:", &ZuNamedRef::setObjectName)
        .op("selector", &ZuNamedRef::selector)
        .op("setSelector:", &ZuNamedRef::setSelector)
        .op("cached", &ZuNamedRef::cached)
        .op("setCached:", &ZuNamedRef::setCached);
}
