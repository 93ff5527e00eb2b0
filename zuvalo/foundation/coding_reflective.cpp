/*
 * Saves and restores objects from the field lists of their classes, so that a subclass need not
 * write coding code of its own. A key list is gathered by walking up the class chain, then handed
 * to an adjusting hook of the class, and finally used to read or set each field by name. The lists
 * are requested through selectors sent to the class object, which lets a subclass replace a whole
 * list or just amend it. Encoding and decoding ask for the same list, so the hooks have to give
 * the same keys at both times.
 */
#include "zuvalo/foundation/coding_reflective.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuCodingReflective)

namespace {

const std::string& keyText(const pf::Object* key) {
    // String is final: comparing classes is a cast without its cost.
    ZU_ASSERT(key && &key->objClass() == &pf::String::staticClass(), "a coding key list holds %@, which is no key", key);
    return static_cast<const pf::String*>(key)->str();
}

// The key-list selectors, interned on first use rather than for every object coded.
struct KeyListSelectors {
    pf::Sel encodeKeys = pf::sel("encodeKeys");
    pf::Sel deallocKeys = pf::sel("deallocKeys");
    pf::Sel adjustEncodeKeyList = pf::sel("adjustEncodeKeyList:");
    pf::Sel adjustDeallocKeyList = pf::sel("adjustDeallocKeyList:");
};

const KeyListSelectors& selectors() {
    static const KeyListSelectors s;
    return s;
}

// Sends the selector to the class object and insists on a mutable list in return, since an
// override in a subclass could answer anything. The const_cast is there because perform takes a
// class that is not const.
pf::Ref<pf::MutableArray> keyList(const pf::Class& cls, pf::Sel selector) {
    pf::Ref<pf::Object> answer = pf::perform(const_cast<pf::Class*>(&cls), selector);
    auto* list = pf::as<pf::MutableArray>(answer.get());
    ZU_ASSERT(list, "%s %s answered %@, not a list of keys", cls.name(), selector.name(), answer);
    return pf::Ref<pf::MutableArray>(list);
}

}  // namespace

void ZuAddReflectionKeys(const pf::Class* cls, const pf::Class* toCls, std::optional<std::string_view> ofType,
                         bool excludeCached, pf::MutableArray* array) {
    ZU_ASSERT(array, "no list to add reflection keys to");
    // Fields of cls come first, then those of each superclass, stopping before toCls. If toCls is
    // not among the ancestors, the walk runs to the root and takes in every class on the way.
    for (const pf::Class* c = cls; c && c != toCls; c = c->superclass()) {
        array->mutableItems().reserve(array->count() + c->fields().size());
        for (const pf::Field& f : c->fields()) {
            // Without a type each field qualifies; with one, the type code has to match in full.
            if (ofType && f.typeCode != *ofType) continue;
            // The test goes by the name's beginning alone: a field called "cachedPath" is left
            // out, and so is not saved by encodeKeys. Renaming a field to or from this prefix
            // changes what a save holds.
            if (excludeCached && f.name.starts_with("cached")) continue;
            array->addObject(f.nameObject());
        }
    }
}

void ZuEncodeBasedOnKeys(const pf::Object* object, const pf::Array* keys, pf::Coder& coder) {
    ZU_ASSERT(object, "keys encoded from no object");
    for (const auto& key : *keys) {
        const std::string& k = keyText(key);
        coder.encodeObject(object->valueForKeyPath(k), k);
    }
}

void ZuDecodeBasedOnKeys(pf::Object* object, const pf::Array* keys, pf::Coder& coder) {
    ZU_ASSERT(object, "keys decoded into no object");
    for (const auto& key : *keys) {
        const std::string& k = keyText(key);
        // A key missing from the archive leaves the field at its present value instead of clearing
        // it, so a save without that field still loads. A key that is present with a null object
        // does reach the setter.
        if (!coder.containsValueForKey(k)) continue;
        pf::Ref<pf::Object> value = coder.decodeObject(k);
        try {
            // The failure is raised again with the key in front, as the setter's own message need
            // not say which saved entry was at fault. Failures from decodeObject lie outside the
            // try and pass unaltered.
            object->setValueForKey(value, k);
        } catch (const pf::Failure& failure) {  // a value of another type than the key's
            pf::fail(pf::format("the saved \"%s\": %s", k, failure.what()));
        }
    }
}

void ZuDeallocBasedOnKeys(pf::Object* object, const pf::Array* keys) {
    // Setting null through the key drops the reference the object held there.
    for (const auto& key : *keys) pf::setValueForKey(object, nullptr, keyText(key));
}

pf::Ref<pf::MutableArray> ZuCodingReflective::encodeKeys(const pf::Class& cls) {
    auto keys = pf::MutableArray::make();
    // ZuCodingReflective itself is the end of the walk, so its own fields and those above it are
    // not collected.
    ZuAddReflectionKeys(&cls, &staticClass(), std::nullopt, true, keys);
    // The hook gets the very list that is returned and edits it in place; its return value is
    // ignored.
    pf::perform(const_cast<pf::Class*>(&cls), selectors().adjustEncodeKeyList, {keys.get()});
    return keys;
}

pf::Ref<pf::MutableArray> ZuCodingReflective::deallocKeys(const pf::Class& cls) {
    auto keys = pf::MutableArray::make();
    // Only fields with the type code "@" are taken, as these are later set to null. Cached ones
    // are included here, though encodeKeys skips them, because they hold references too.
    ZuAddReflectionKeys(&cls, &staticClass(), "@", false, keys);
    pf::perform(const_cast<pf::Class*>(&cls), selectors().adjustDeallocKeyList, {keys.get()});
    return keys;
}

// Asks through the selector rather than calling encodeKeys directly, so that a class's own version
// of the operation is the one used.
pf::Ref<pf::MutableArray> ZuCodingReflective::encodeKeysFor(const pf::Class& cls) { return keyList(cls, selectors().encodeKeys); }
pf::Ref<pf::MutableArray> ZuCodingReflective::deallocKeysFor(const pf::Class& cls) { return keyList(cls, selectors().deallocKeys); }

void ZuCodingReflective::encodeWithCoder(pf::Coder& coder) const {
    // objClass gives the object's actual class, so fields declared in subclasses are saved as
    // well.
    ZuEncodeBasedOnKeys(this, encodeKeysFor(objClass()), coder);
}

void ZuCodingReflective::initWithCoder(pf::Coder& coder) {
    ZuDecodeBasedOnKeys(this, encodeKeysFor(objClass()), coder);
}

void ZuCodingReflective::describe(pf::ClassBuilder<ZuCodingReflective>& c) {
    c.classOp("encodeKeys", &ZuCodingReflective::encodeKeys)
        .classOp("deallocKeys", &ZuCodingReflective::deallocKeys)
        .classOp("adjustEncodeKeyList:", &ZuCodingReflective::adjustEncodeKeyList)
        .classOp("adjustDeallocKeyList:", &ZuCodingReflective::adjustDeallocKeyList)
        .op("awakeFromCoder", &ZuCodingReflective::awakeFromCoder);
}

void zuRegisterCodingClasses(pf::ClassRegistry& registry) {
    // The three geometry wrappers have to be registered along with the base class: ZuCoderDelegate
    // puts them into archives, and ZuDecode finds classes through the registry.
    for (pf::Class* c : {&ZuCodingReflective::staticClass(), &ZuEncodedCGPoint::staticClass(),
                         &ZuEncodedCGRect::staticClass(), &ZuEncodedCGSize::staticClass()})
        registry.add(*c);
    registry.add(ZuCoderDelegate::staticClass(), false);
}
