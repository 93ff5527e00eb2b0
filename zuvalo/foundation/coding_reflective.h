#pragma once
// Reflective object coding: a persistent class codes itself by the list of the fields it and its
// superclasses declare, each read and written through key-value coding. A class adjusts the list
// (drops transient fields, adds computed keys) and rebuilds transient state in awakeFromCoder.
//
// The key lists come from class-level operations that subclasses override through their class
// builder, so the actual class's version runs:
//   c.classOp("adjustEncodeKeyList:", &ZuThing::adjustEncodeKeyList)
// where ZuThing::adjustEncodeKeyList(cls, keys) first calls its superclass's version.

#include <optional>
#include <string_view>
#include <utility>

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/foundation/encoded_geometry.h"

// Appends the names of the fields declared by `cls` and its superclasses, up to but excluding
// `toCls` (or to the root), own fields first and each class's in declaration order. With `ofType`
// only fields of exactly that type code; with `excludeCached` none whose name begins "cached".
void ZuAddReflectionKeys(const pf::Class* cls, const pf::Class* toCls, std::optional<std::string_view> ofType,
                         bool excludeCached, pf::MutableArray* array);
// Stores the object's value for each key (by key path) under the key, in list order.
void ZuEncodeBasedOnKeys(const pf::Object* object, const pf::Array* keys, pf::Coder& coder);
// Writes each key the archive holds into the object, in list order, through its setter where it
// has one. A key the archive lacks is left alone, so a scalar field keeps its zero; a value the key
// cannot take fails, naming the key.
void ZuDecodeBasedOnKeys(pf::Object* object, const pf::Array* keys, pf::Coder& coder);
// Writes no object into each key.
void ZuDeallocBasedOnKeys(pf::Object* object, const pf::Array* keys);

// Destruction: the Ref fields release what they hold in the C++ destructors, which is what the
// dealloc key list names. Key-value coding is never called from a destructor: by then the derived
// parts of the object, whose fields the keys name, are already gone.
class ZuCodingReflective : public pf::Object {
    PF_OBJECT(ZuCodingReflective, pf::Object)
public:
    ZuCodingReflective() = default;

    // The base versions of the class-level operations "encodeKeys", "deallocKeys",
    // "adjustEncodeKeyList:" and "adjustDeallocKeyList:"; `cls` is the class they were sent to.
    // Every call builds a new list.
    static pf::Ref<pf::MutableArray> encodeKeys(const pf::Class& cls);
    static pf::Ref<pf::MutableArray> deallocKeys(const pf::Class& cls);
    static void adjustEncodeKeyList(const pf::Class&, pf::MutableArray*) {}
    static void adjustDeallocKeyList(const pf::Class&, pf::MutableArray*) {}

    // The lists as the class itself answers them (its overrides included).
    static pf::Ref<pf::MutableArray> encodeKeysFor(const pf::Class& cls);
    static pf::Ref<pf::MutableArray> deallocKeysFor(const pf::Class& cls);

    bool supportsCoding() const override { return true; }
    // Codes the keys of the actual class's encode list. A decoded object is allocated, never
    // init-ed: it holds what the archive gives it.
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;
    // Sent by the program once the whole archive is decoded (never by the coder).
    virtual void awakeFromCoder() {}
    // awakeFromCoder the first time only: an object reached along several paths is woken once.
    void wakeOnce() {
        if (std::exchange(woken_, true)) return;
        awakeFromCoder();
    }

private:
    bool woken_ = false;  // transient: not a field, so never coded
    static void describe(pf::ClassBuilder<ZuCodingReflective>& c);
};

// Registers the coding base, the geometry wrappers and the coder delegate.
void zuRegisterCodingClasses(pf::ClassRegistry& registry);
