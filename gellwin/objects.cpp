/*
 * Implements the operations that work on any object: short descriptions, membership tests, sending
 * a selector once per element, and collecting values by key. Most of the work is choosing by
 * runtime type, with lists, sets and dictionaries handled directly. Other objects are asked
 * through their own operations where a fallback exists, and elementsOf fails for them.
 */
#include "gellwin/objects.h"

#include "gellwin/arrays.h"
#include "gellwin/sets.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/set.h"
#include "platform/runtime/string.h"

namespace gw {
namespace {

// The elements a collection enumerates: a list's or set's elements, a dictionary's keys.
std::vector<pf::Ref<pf::Object>> elementsOf(const pf::Object& collection) {
    // The result is a vector of its own that holds a reference to each element, so
    // performSelectorForEachObjectIn can keep going even if the operation it sends changes the
    // collection.
    if (auto* a = pf::as<pf::Array>(&collection)) return a->items();
    if (auto* s = pf::as<pf::Set>(&collection)) return std::vector<pf::Ref<pf::Object>>(s->begin(), s->end());
    if (auto* d = pf::as<pf::Dictionary>(&collection)) return d->allKeys()->items();
    ZU_FAIL("%@ is not a collection", &collection);
}

}  // namespace

std::string shortDescription(const pf::Object& o) {
    if (auto* a = pf::as<pf::Array>(&o)) return shortDescription(*a);
    if (auto* s = pf::as<pf::Set>(&o)) return shortDescription(*s);
    // An operation that does not answer an object is not invoked, and an answer that is not a
    // string is dropped; both cases fall through to the description.
    if (const pf::Method* m = pf::methodFor(&o, pf::sel("shortDescription")); m && m->answersObject()) {
        pf::Ref<pf::Object> answer = m->invoke(const_cast<pf::Object&>(o), {});
        if (auto* text = pf::as<pf::String>(answer.get())) return text->str();
    }
    return o.description();
}

bool collectionContains(const pf::Object& collection, const pf::Object* o) {
    if (auto* a = pf::as<pf::Array>(&collection)) return a->containsObject(o);
    if (auto* s = pf::as<pf::Set>(&collection)) return s->containsObject(o);
    if (auto* d = pf::as<pf::Dictionary>(&collection)) return o && d->objectForKey(o) != nullptr;
    // The casts are there because perform takes non-const pointers. An answer that is not a number
    // counts as false.
    pf::Ref<pf::Object> answer = pf::perform(const_cast<pf::Object*>(&collection), "containsObject:",
                                             {const_cast<pf::Object*>(o)});
    auto* n = pf::as<pf::Number>(answer.get());
    return n && n->boolValue();
}

bool containedIn(const pf::Object& o, const pf::Object& collection) { return collectionContains(collection, &o); }

bool notContainedIn(const pf::Object& o, const pf::Object& collection) { return !containedIn(o, collection); }

void performSelectorForEachObjectIn(pf::Object& receiver, pf::Sel selector, const pf::Object& collection) {
    for (const auto& element : elementsOf(collection)) pf::perform(&receiver, selector, {element.get()});
}

// The first key that is not a string or has no value fails the whole call, so a returned list has
// exactly one value per key and positions match.
pf::Ref<pf::MutableArray> arrayWithValuesForKeys(const pf::Object& o, const pf::Array& keys) {
    auto out = pf::MutableArray::make();
    for (const auto& key : keys) {
        auto* k = pf::as<pf::String>(key.get());
        ZU_ASSERT(k, "key %@ is not a string", key);
        pf::Ref<pf::Object> value = pf::valueForKey(&o, k->str());
        ZU_ASSERT(value, "%@ has no value for the key %@", &o, key);
        out->addObject(value.get());
    }
    return out;
}

pf::Ref<pf::MutableArray> arrayWithValuesForKeys2(const pf::Object& o, pf::Args keys) {
    std::vector<pf::Ref<pf::Object>> given;
    for (pf::Object* key : keys) {
        // The keys "a", "b", null, "c" give the values for a and b only.
        if (!key) break;
        given.emplace_back(key);
    }
    return arrayWithValuesForKeys(o, *pf::Array::withVector(std::move(given)));
}

pf::Ref<pf::Array> pairedWith(pf::Object* first, pf::Object* second) { return pf::Array::of({first, second}); }

pf::Ref<pf::Array> tupleWith(pf::Object* first, pf::Object* a) { return pf::Array::of({first, a}); }

pf::Ref<pf::Array> tupleWithWith(pf::Object* first, pf::Object* a, pf::Object* b) {
    return pf::Array::of({first, a, b});
}

pf::Ref<pf::Number> numberByAddingDouble(const pf::Number& n, double d) {
    return pf::Number::withDouble(n.doubleValue() + d);
}

}  // namespace gw
