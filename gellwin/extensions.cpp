/*
 * Makes the library's free functions in namespace gw callable by selector. Thin lambdas are
 * attached to the runtime's array, dictionary, number, object, set and string classes and hand the
 * receiver and arguments to the function that does the work. Object arguments that a gw function
 * takes by reference pass through required first, and predicate formats through predicateFrom.
 * Operations with a fixed parameter list are added with fn or classOp, those with an open one
 * through addVariadic. gwRegisterExtensions runs the four register functions a single time, while
 * gwRegisterClasses separately hands the library's own classes to a registry.
 */
#include "gellwin/extensions.h"

#include <functional>

#include "gellwin/arrays.h"
#include "gellwin/dictionaries.h"
#include "gellwin/objects.h"
#include "gellwin/predicate.h"
#include "gellwin/reference.h"
#include "gellwin/regex.h"
#include "gellwin/sets.h"
#include "gellwin/strings.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/number.h"

// A text range crosses the object interface as the list [location, length].
template <>
struct pf::Boxing<gw::Range> {
    // Follows the Objective-C type encoding, where Q is an unsigned long long; the two stand for
    // location and length in that order.
    static std::string code() { return "{GwRange=QQ}"; }
    // Both fields travel as signed numbers, so location 3 with length 4 becomes [3, 4]. A location
    // of std::string::npos becomes -1, and the cast in unbox turns -1 back into npos.
    static Ref<Object> box(gw::Range r) {
        return Array::of({Number::withInt(static_cast<long long>(r.location)), Number::withInt(static_cast<long long>(r.length))});
    }
    static gw::Range unbox(Object* o) {
        // The tests run from left to right, so the elements are read only once o is known to be a
        // list of exactly two. Both [1, 2, 3] and [1, "2"] end in failUnbox.
        auto* a = as<Array>(o);
        if (!a || a->count() != 2 || !as<Number>((*a)[0]) || !as<Number>((*a)[1])) failUnbox("a range", o);
        return {static_cast<std::size_t>(as<Number>((*a)[0])->longValue()),
                static_cast<std::size_t>(as<Number>((*a)[1])->longValue())};
    }
    static constexpr Ownership ownership = Ownership::Scalar;
};

namespace {

using pf::Array;
using pf::Object;
using pf::Ref;
using Text = const std::string&;

// An object argument that the operation cannot do without.
template <class T>
T& required(T* o, const char* selector) {
    // Forming a reference from a null pointer would be undefined behaviour, so a null stops here,
    // before any gw function sees it. The selector serves only the message; each caller types it
    // again and must keep it equal to the name it registers.
    ZU_ASSERT(o, "%s needs an object argument", selector);
    return *o;
}

// An operation whose arguments after the first are as many as the caller passes, like C varargs.
using Variadic = std::function<Ref<Object>(Object& self, pf::Args args)>;
// Declares one "@" parameter, yet fn receives the whole argument list, the first argument
// included. With classLevel the operation is sent to the class itself, otherwise to an instance.
// In both cases fn gets self as a plain Object and has to cast it if it needs more.
void addVariadic(pf::Class& cls, const char* selector, const char* resultType, Variadic fn, bool classLevel = false) {
    pf::Sel s = pf::sel(selector);
    // The selector and fn are captured by value because the method stays in the class after this
    // call has returned.
    pf::Method m{s, {"@"}, resultType, [s, fn](Object& self, pf::Args args) {
                     // An empty list is turned away here, reported as 0 arguments where 1 is
                     // needed, so predicateFrom can read args[0] without a check of its own.
                     if (args.empty()) pf::failArgumentCount(s, 1, 0);
                     return fn(self, args);
                 }};
    if (classLevel) cls.addClassMethod(std::move(m));
    else cls.addMethod(std::move(m));
}

// Splits the arguments into the format, args[0], and the values for its %@ and %K places, which
// start at args[1]. For the arguments "age > %@" and 30 the parser is given one value, 30. Each
// call parses a new predicate, and since this happens while the arguments of the gw call are being
// evaluated, a bad format fails before the list is searched, even when the list is empty.
Ref<GwPredicate> predicateFrom(pf::Args args) {
    auto* format = pf::as<pf::String>(args[0]);
    ZU_ASSERT(format, "a predicate format must be a string, not %@", args[0]);
    return GwPredicate::predicateWithFormat(format->str(), args.subspan(1));
}

void registerArray() {
    // Each lambda takes the receiver and then one parameter for each colon in the selector, in the
    // same order, so a selector and its lambda have to be changed together.
    pf::extend<Array>()
        .fn("sortedArrayUsingKey:", [](const Array& a, Text key) { return gw::sortedArrayUsingKey(a, key); })
        .fn("sortedArrayUsingKey:ascending:",
            [](const Array& a, Text key, bool up) { return gw::sortedArrayUsingKeyAscending(a, key, up); })
        .fn("sortedArrayUsingKey:ascending:compareSelector:",
            [](const Array& a, Text key, bool up, pf::Sel s) {
                return gw::sortedArrayUsingKeyAscendingCompareSelector(a, key, up, s);
            })
        .fn("sliceFrom:", [](const Array& a, long from) { return gw::sliceFrom(a, from); })
        .fn("sliceTo:", [](const Array& a, long to) { return gw::sliceTo(a, to); })
        .fn("sliceFrom:to:", [](const Array& a, long from, long to) { return gw::sliceFromTo(a, from, to); })
        .fn("reversedArray", [](const Array& a) { return gw::reversedArray(a); })
        .fn("isEmpty", [](const Array& a) { return gw::isEmpty(a); })
        .fn("anyObject", [](const Array& a) { return gw::anyObject(a); })
        .fn("randomObject", [](const Array& a) { return gw::randomObject(a); })
        .fn("indexSetWithAllIndices", [](const Array& a) { return gw::indexSetWithAllIndices(a); })
        .fn("objectMatchingPredicate:",
            [](const Array& a, GwPredicate* p) { return gw::objectMatchingPredicate(a, required(p, "objectMatchingPredicate:")); })
        .fn("arrayByInsertingObject:atIndex:",
            [](const Array& a, Object* o, long i) { return gw::arrayByInsertingObjectAtIndex(a, o, i); })
        .fn("arrayByReplacingObjectAtIndex:withObject:",
            [](const Array& a, long i, Object* o) { return gw::arrayByReplacingObjectAtIndexWithObject(a, i, o); })
        .fn("arrayByIntersectingWithContainer:",
            [](const Array& a, Object* c) {
                // The argument is typed as Object, so this binding also lets containers other than
                // lists through, whereas arrayByRemovingObjectsFromArray: below accepts only an
                // Array.
                return gw::arrayByIntersectingWithContainer(a, required(c, "arrayByIntersectingWithContainer:"));
            })
        .fn("arrayByRemovingObjectsFromArray:",
            [](const Array& a, Array* other) {
                return gw::arrayByRemovingObjectsFromArray(a, required(other, "arrayByRemovingObjectsFromArray:"));
            })
        .fn("zippedArrayWith:", [](const Array& a, Array* other) { return gw::zippedArrayWith(a, required(other, "zippedArrayWith:")); })
        .fn("mappedArrayUsingSelector:", [](const Array& a, pf::Sel s) { return gw::mappedArrayUsingSelector(a, s); })
        .fn("shortDescription", [](const Array& a) { return gw::shortDescription(a); })
        .fn("_0", [](const Array& a) { return gw::_0(a); })
        .fn("_1", [](const Array& a) { return gw::_1(a); })
        .fn("_2", [](const Array& a) { return gw::_2(a); })
        .fn("_3", [](const Array& a) { return gw::_3(a); });

    // The three operations below take as many values as their format asks for, which no fixed
    // lambda signature can express, so they are added to the class object directly. Casting self
    // to Array& relies on their being registered on Array's class and nowhere else.
    pf::Class& array = Array::staticClass();
    addVariadic(array, "containsObjectMatchingPredicateFormat:", "c", [](Object& self, pf::Args args) -> Ref<Object> {
        // The body has to return an object, so the truth value is boxed as a Number although the
        // declared result type is "c". The reference returned by predicateFrom is a temporary that
        // lives until the end of the full expression, so the predicate outlasts the search.
        return pf::Number::withBool(gw::objectMatchingPredicate(static_cast<Array&>(self), *predicateFrom(args)) != nullptr);
    });
    addVariadic(array, "filteredArrayUsingPredicateFormat:", "@\"Array\"", [](Object& self, pf::Args args) -> Ref<Object> {
        return gw::filteredArrayUsingPredicate(static_cast<Array&>(self), *predicateFrom(args));
    });
    // Hands out the same search result that containsObjectMatchingPredicateFormat: compares with
    // null, so a search without a match reaches the sender as null.
    addVariadic(array, "objectMatchingPredicateFormat:", "@", [](Object& self, pf::Args args) -> Ref<Object> {
        return gw::objectMatchingPredicate(static_cast<Array&>(self), *predicateFrom(args));
    });

    // These change the receiver itself, hence the non-const reference, and their braced bodies
    // return nothing to the sender.
    pf::extend<pf::MutableArray>()
        .fn("reverseArrayInPlace", [](pf::MutableArray& a) { gw::reverseArrayInPlace(a); })
        .fn("moveObjectAtIndex:toIndex:", [](pf::MutableArray& a, long at, long to) { gw::moveObjectAtIndexToIndex(a, at, to); })
        .fn("addObjectsFromSet:", [](pf::MutableArray& a, pf::Set* s) { gw::addObjectsFromSet(a, required(s, "addObjectsFromSet:")); });
}

void registerDictionary() {
    // Object keys and values are passed on as pointers without required, so a null among them
    // reaches the gw function and is dealt with there. In dictionaryWithValue:forKey: the key is
    // text instead.
    pf::extend<pf::Dictionary>()
        .fn("dictionaryWithValue:forKey:",
            [](const pf::Dictionary& d, Object* v, Text key) { return gw::dictionaryWithValueForKey(d, v, key); })
        .fn("dictionaryWithoutKey:", [](const pf::Dictionary& d, Object* key) { return gw::dictionaryWithoutKey(d, key); })
        .fn("dictionaryWithKey:replacingKey:",
            [](const pf::Dictionary& d, Object* newKey, Object* oldKey) {
                // The order follows the selector: the new key comes first and the key it replaces
                // second. Both have the same type, so the compiler would not notice a swap.
                return gw::dictionaryWithKeyReplacingKey(d, newKey, oldKey);
            })
        .fn("objectForPointer:", [](const pf::Dictionary& d, Object* key) { return gw::objectForPointer(d, key); })
        .classOp("dictionaryWithValues:pointerKeys:", [](const pf::Class&, Array* values, Array* keys) {
            // A class operation receives the class in place of a dictionary, and this one has no
            // use for it. Both checks name the same selector, so the message tells which operation
            // failed but not which of the two lists was null.
            return gw::dictionaryWithValuesPointerKeys(required(values, "dictionaryWithValues:pointerKeys:"),
                                                       required(keys, "dictionaryWithValues:pointerKeys:"));
        });

    // GwMutableArrayForKey answers a reference, and its address is taken because objects cross the
    // selector interface as pointers. The sender therefore gets that very list and not a copy.
    pf::extend<pf::MutableDictionary>()
        .fn("mutableArrayForKey:", [](pf::MutableDictionary& d, Object* key) { return &GwMutableArrayForKey(d, key); })
        .fn("addObject:toMutableArrayForKey:",
            [](pf::MutableDictionary& d, Object* o, Object* key) { gw::addObjectToMutableArrayForKey(d, o, key); })
        .fn("setObject:forPointer:", [](pf::MutableDictionary& d, Object* v, Object* key) { gw::setObjectForPointer(d, v, key); });
}

void registerObject() {
    pf::extend<pf::Number>().fn("numberByAddingDouble:", [](const pf::Number& n, double d) { return gw::numberByAddingDouble(n, d); });

    pf::extend<Object>()
        .fn("shortDescription", [](const Object& o) { return o.description(); })
        .fn("performSelector:forEachObjectIn:",
            [](Object& o, pf::Sel s, Object* c) { gw::performSelectorForEachObjectIn(o, s, required(c, "performSelector:forEachObjectIn:")); })
        .fn("containedIn:", [](const Object& o, Object* c) { return gw::containedIn(o, required(c, "containedIn:")); })
        .fn("notContainedIn:", [](const Object& o, Object* c) { return gw::notContainedIn(o, required(c, "notContainedIn:")); })
        .fn("arrayWithValuesForKeys:",
            [](const Object& o, Array* keys) { return gw::arrayWithValuesForKeys(o, required(keys, "arrayWithValuesForKeys:")); })
        .fn("pairedWith:", [](Object& o, Object* other) { return gw::pairedWith(&o, other); })
        .fn("tupleWith:", [](Object& o, Object* a) { return gw::tupleWith(&o, a); })
        .fn("tupleWith:with:", [](Object& o, Object* a, Object* b) { return gw::tupleWithWith(&o, a, b); })
        .fn("reference", [](Object& o) { return gw::reference(o); });
    // The first key is part of keys, as addVariadic passes the list whole. A single null argument
    // gets past the check for an empty list and gives an empty array, since reading stops at the
    // first null.
    addVariadic(Object::staticClass(), "arrayWithValuesForKeys2:", "@\"MutableArray\"",
                [](Object& self, pf::Args keys) -> Ref<Object> { return gw::arrayWithValuesForKeys2(self, keys); });

    pf::extend<pf::Set>()
        .fn("shortDescription", [](const pf::Set& s) { return gw::shortDescription(s); })
        .fn("isEmpty", [](const pf::Set& s) { return gw::isEmpty(s); })
        .fn("toArray", [](const pf::Set& s) { return gw::toArray(s); });
    // The trailing true makes both union operations class-level. The sets or lists to unite are
    // all in the arguments, so the receiver is left unnamed and contributes no elements.
    pf::Class& set = pf::Set::staticClass();
    addVariadic(set, "setWithUnionOfArrays:", "@\"Set\"",
                [](Object&, pf::Args lists) -> Ref<Object> { return gw::setWithUnionOfArrays(lists); }, true);
    addVariadic(set, "setWithUnionOfSets:", "@\"Set\"",
                [](Object&, pf::Args sets) -> Ref<Object> { return gw::setWithUnionOfSets(sets); }, true);
}

void registerString() {
    using pf::String;
    // The gw functions work on std::string, so each lambda unwraps its receiver with str().
    // Lengths and word counts are cast to long before they are returned. rangeAfterRange: depends
    // on the Boxing of gw::Range at the top, which unpacks its argument from a list such as [3,
    // 4].
    pf::extend<String>()
        .fn("sliceFrom:", [](const String& s, long from) { return gw::sliceFrom(s.str(), from); })
        .fn("sliceTo:", [](const String& s, long to) { return gw::sliceTo(s.str(), to); })
        .fn("sliceFrom:to:", [](const String& s, long from, long to) { return gw::sliceFromTo(s.str(), from, to); })
        .fn("sharedCaseInsensitivePrefixLength:",
            [](const String& s, Text o) { return static_cast<long>(gw::sharedCaseInsensitivePrefixLength(s.str(), o)); })
        .fn("sharedCaseInsensitiveSuffixLength:",
            [](const String& s, Text o) { return static_cast<long>(gw::sharedCaseInsensitiveSuffixLength(s.str(), o)); })
        .fn("stringByPrependingString:", [](const String& s, Text p) { return gw::stringByPrependingString(s.str(), p); })
        .fn("stringByPurgingParentheticalText", [](const String& s) { return gw::stringByPurgingParentheticalText(s.str()); })
        .fn("stringByRepeating:", [](const String& s, long times) { return gw::stringByRepeating(s.str(), times); })
        .fn("stringWithCapitalizedFirstLetter", [](const String& s) { return gw::stringWithCapitalizedFirstLetter(s.str()); })
        .fn("stringBefore:", [](const String& s, Text marker) { return gw::stringBefore(s.str(), marker); })
        .fn("rangeAfter:", [](const String& s, long index) { return gw::rangeAfter(s.str(), index); })
        .fn("rangeAfterRange:", [](const String& s, gw::Range r) { return gw::rangeAfterRange(s.str(), r); })
        .fn("containsString:", [](const String& s, Text o) { return gw::containsString(s.str(), o); })
        .fn("containsCharactersInSet:", [](const String& s, Text set) { return gw::containsCharactersInSet(s.str(), set); })
        .fn("strip", [](const String& s) { return gw::strip(s.str()); })
        .fn("componentsSeparatedByWhitespace", [](const String& s) { return gw::componentsSeparatedByWhitespace(s.str()); })
        .fn("componentsSeparatedBy:", [](const String& s, Text set) { return gw::componentsSeparatedBy(s.str(), set); })
        .fn("wordCount", [](const String& s) { return static_cast<long>(gw::wordCount(s.str())); })
        .fn("stripHTML", [](const String& s) { return gw::stripHTML(s.str()); })
        .fn("normalizeWhitespace", [](const String& s) { return gw::normalizeWhitespace(s.str()); })
        .fn("isEqualToStringIgnoringCase:", [](const String& s, Text o) { return gw::isEqualToStringIgnoringCase(s.str(), o); })
        .fn("compareIgnoringCase:", [](const String& s, Text o) { return gw::compareIgnoringCase(s.str(), o); })
        .fn("hasPrefix:options:",
            [](const String& s, Text o, unsigned options) { return gw::hasPrefixOptions(s.str(), o, options); })
        .fn("matchedByPattern:options:",
            [](const String& s, Text p, int options) { return gw::matchedByPatternOptions(s.str(), p, options); })
        .fn("matchedByPattern:", [](const String& s, Text p) { return gw::matchedByPattern(s.str(), p); })
        .fn("substringMatchedByPattern:options:",
            [](const String& s, Text p, int options) { return gw::substringMatchedByPatternOptions(s.str(), p, options); })
        .fn("substringMatchedByPattern:", [](const String& s, Text p) { return gw::substringMatchedByPattern(s.str(), p); })
        .fn("substringsCapturedByPattern:options:",
            [](const String& s, Text p, int options) { return gw::substringsCapturedByPatternOptions(s.str(), p, options); })
        .fn("substringsCapturedByPattern:", [](const String& s, Text p) { return gw::substringsCapturedByPattern(s.str(), p); })
        .fn("escapedPattern", [](const String& s) { return gw::escapedPattern(s.str()); });
}

}  // namespace

void gwRegisterExtensions() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call made while registration is still running returns at
    // once instead of adding the operations twice.
    registered = true;
    registerArray();
    registerDictionary();
    registerObject();
    registerString();
}

void gwRegisterClasses(pf::ClassRegistry& registry) {
    // The loop goes over pointers because an initializer list cannot hold references. A further
    // class of the library has to be added to this list to become known to the registry; the false
    // is what marks these as not codable.
    for (pf::Class* c : {&GwReference::staticClass(), &GwRegex::staticClass(), &GwPredicate::staticClass()})
        registry.add(*c, false);
}
