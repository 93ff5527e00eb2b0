/*
 * Derives new lists, single elements or text from a list, and reorders or extends mutable lists in
 * place. The sorting functions all end in the one that takes a selector, and the slices in
 * sliceFromTo. The functions taking a format parse it into a predicate and then test elements just
 * as those given a predicate do. Filtered, sorted and sliced lists share their elements with the
 * source. Functions that answer a bare pointer pass on no ownership, so a caller that outlives the
 * list must hold its own reference.
 */
#include "gellwin/arrays.h"

#include <algorithm>
#include <vector>

#include "gellwin/objects.h"
#include "gellwin/random.h"
#include "gellwin/slice.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/null.h"
#include "platform/runtime/number.h"

namespace gw {
namespace {

using pf::Array;
using pf::MutableArray;
using pf::Object;
using pf::Ref;

// Null sorts below any value and two nulls are equal, so null against 5 gives -1. Past the first
// line both values are present, which the calls on a rely on.
int compareValues(Object* a, Object* b, pf::Sel compareSelector) {
    if (pf::isNull(a) || pf::isNull(b)) return pf::isNull(a) ? (pf::isNull(b) ? 0 : -1) : 1;
    if (compareSelector.isNull()) return a->compare(b);
    Ref<Object> result = pf::perform(a, compareSelector, {b});
    auto* n = pf::as<pf::Number>(result.get());
    ZU_ASSERT(n, "%s of %@ answered %@, not a number", compareSelector.name(), a, result);
    return n->intValue();
}

// The count itself is already out of range: with 3 elements, 0 to 2 pass and 3 fails, and an empty
// list accepts no index.
std::size_t checkedIndex(long index, std::size_t count, const char* what) {
    ZU_ASSERT(index >= 0 && static_cast<std::size_t>(index) < count, "%s %d out of bounds %d!", what, index, count);
    return static_cast<std::size_t>(index);
}

Ref<Array> filtered(const Array& a, const GwPredicate& predicate) {
    std::vector<Ref<Object>> out;
    for (const auto& o : a) {
        if (predicate.evaluateWithObject(o.get())) out.push_back(o);
    }
    return Array::withVector(std::move(out));
}

Ref<GwPredicate> parsed(std::string_view format, std::initializer_list<Object*> args) {
    return GwPredicate::predicateWithFormat(format, pf::Args(args.begin(), args.size()));
}

}  // namespace

Ref<Array> sortedArrayUsingKey(const Array& a, std::string_view key) { return sortedArrayUsingKeyAscending(a, key, true); }

Ref<Array> sortedArrayUsingKeyAscending(const Array& a, std::string_view key, bool ascending) {
    // The empty selector makes compareValues use the values' own compare.
    return sortedArrayUsingKeyAscendingCompareSelector(a, key, ascending, pf::Sel());
}

Ref<Array> sortedArrayUsingKeyAscendingCompareSelector(const Array& a, std::string_view key, bool ascending,
                                                       pf::Sel compareSelector) {
    struct Keyed {
        Ref<Object> value, element;
    };
    std::vector<Keyed> keyed;
    // Each key path is read once per element, not once per comparison, and the references keep the
    // values alive during the sort.
    for (const auto& o : a) keyed.push_back({pf::valueForKeyPath(o.get(), key), o});
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& x, const Keyed& y) {
        int c = compareValues(x.value.get(), y.value.get(), compareSelector);
        // Descending flips the test instead of reversing an ascending result, so ties keep their
        // order. For a, b, c with values 2, 1, 2 it gives a, c, b, where reversing would give c,
        // a, b. Nulls come last this way.
        return ascending ? c < 0 : c > 0;
    });
    std::vector<Ref<Object>> out;
    // The references are moved out, so keyed must not be read after this.
    for (auto& k : keyed) out.push_back(std::move(k.element));
    return Array::withVector(std::move(out));
}

Ref<Array> sliceFrom(const Array& a, long from) { return sliceFromTo(a, from, static_cast<long>(a.count())); }

Ref<Array> sliceTo(const Array& a, long to) { return sliceFromTo(a, 0, to); }

Ref<Array> sliceFromTo(const Array& a, long from, long to) {
    SliceBounds b = sliceBounds(a.count(), from, to);
    // An empty range answers a new empty list, not null.
    if (b.empty()) return Array::withVector({});
    auto first = a.items().begin();
    // The end is excluded: start 1 and end 3 copy the elements at 1 and 2.
    return Array::withVector(std::vector<Ref<Object>>(first + static_cast<std::ptrdiff_t>(b.start),
                                                      first + static_cast<std::ptrdiff_t>(b.end)));
}

Ref<MutableArray> reversedArray(const Array& a) {
    auto out = a.mutableCopy();
    // Works on the copy, so the caller's list keeps its order.
    reverseArrayInPlace(*out);
    return out;
}

bool isEmpty(const Array& a) { return a.empty(); }

Object* anyObject(const Array& a) { return a.firstObject(); }

Object* randomObject(const Array& a) {
    // Without this test an empty list would lead to a modulo by zero. With 4 elements, a random 10
    // picks index 2.
    if (a.empty()) return nullptr;
    return a[static_cast<std::size_t>(gwRandom()) % a.count()];
}

Ref<Array> indexSetWithAllIndices(const Array& a) {
    std::vector<Ref<Object>> indices;
    for (std::size_t i = 0; i < a.count(); ++i) indices.push_back(pf::Number::withInt(static_cast<long long>(i)));
    return Array::withVector(std::move(indices));
}

Ref<Array> filteredArrayUsingPredicate(const Array& a, const GwPredicate& predicate) { return filtered(a, predicate); }

Object* objectMatchingPredicate(const Array& a, const GwPredicate& predicate) {
    // Stops at the first match in list order, so later elements aren't evaluated.
    for (const auto& o : a)
        if (predicate.evaluateWithObject(o.get())) return o.get();
    return nullptr;
}

bool containsObjectMatchingPredicateFormat(const Array& a, std::string_view format, std::initializer_list<Object*> args) {
    // The parsed predicate lives until the end of this statement, long enough for the search, and
    // the pointer found refers to an element of the list, not to the predicate.
    return objectMatchingPredicate(a, *parsed(format, args)) != nullptr;
}

Ref<Array> filteredArrayUsingPredicateFormat(const Array& a, std::string_view format, std::initializer_list<Object*> args) {
    return filtered(a, *parsed(format, args));
}

Object* objectMatchingPredicateFormat(const Array& a, std::string_view format, std::initializer_list<Object*> args) {
    return objectMatchingPredicate(a, *parsed(format, args));
}

Ref<MutableArray> arrayByInsertingObjectAtIndex(const Array& a, Object* object, long index) {
    auto out = a.mutableCopy();
    // Tested before the cast below, which would turn -1 into a huge unsigned index. Only the lower
    // bound is tested here.
    ZU_ASSERT(index >= 0, "index %d beyond bounds [0 .. %d]", index, a.count());
    out->insertObjectAtIndex(object, static_cast<std::size_t>(index));
    return out;
}

Ref<MutableArray> arrayByReplacingObjectAtIndexWithObject(const Array& a, long index, Object* object) {
    auto out = a.mutableCopy();
    ZU_ASSERT(index >= 0, "index %d beyond bounds [0 .. %d]", index, static_cast<long>(a.count()) - 1);
    out->replaceObjectAtIndex(static_cast<std::size_t>(index), object);
    return out;
}

Ref<MutableArray> arrayByIntersectingWithContainer(const Array& a, const Object& collection) {
    auto out = MutableArray::make();
    // Each element is tested by itself, so one that occurs twice and is contained is added twice.
    for (const auto& o : a)
        if (collectionContains(collection, o.get())) out->addObject(o.get());
    return out;
}

Ref<MutableArray> arrayByRemovingObjectsFromArray(const Array& a, const Array& other) {
    auto out = MutableArray::make();
    // Drops every occurrence: a, b, a without a leaves just b.
    for (const auto& o : a)
        if (!other.containsObject(o.get())) out->addObject(o.get());
    return out;
}

Ref<Array> zippedArrayWith(const Array& a, const Array& other) {
    std::vector<Ref<Object>> pairs;
    // Lists of 3 and 5 elements give 3 pairs, and the rest of the longer one is ignored.
    for (std::size_t i = 0; i < std::min(a.count(), other.count()); ++i) pairs.push_back(pairedWith(a[i], other[i]));
    return Array::withVector(std::move(pairs));
}

Ref<MutableArray> mappedArrayUsingSelector(const Array& a, pf::Sel selector) {
    auto out = MutableArray::make();
    for (const auto& o : a) {
        Ref<Object> answer = pf::perform(o.get(), selector);
        // Refusing a missing answer keeps the result in step with the source, with answer i
        // belonging to element i.
        ZU_ASSERT(answer, "%@ returned nil to %s", o, selector.name());
        out->addObject(answer.get());
    }
    return out;
}

std::string shortDescription(const Array& a) {
    if (a.empty()) return "";
    std::string s = "[ ";
    for (std::size_t i = 0; i < a.count(); ++i) {
        if (i) s += ", ";
        s += shortDescription(*a[i]);
    }
    return s + " ]";
}

// These do no check of their own: the list needs more elements than the index in the name.
Object* _0(const Array& a) { return a[0]; }
Object* _1(const Array& a) { return a[1]; }
Object* _2(const Array& a) { return a[2]; }
Object* _3(const Array& a) { return a[3]; }

void reverseArrayInPlace(MutableArray& a) {
    auto& items = a.mutableItems();
    const std::size_t n = items.size();
    // Stops at half, since going on would swap the pairs back. With 5 elements it swaps 0 with 4
    // and 1 with 3, and the middle one stays.
    for (std::size_t i = 0; i < n / 2; ++i) std::swap(items[i], items[n - 1 - i]);
}

void moveObjectAtIndexToIndex(MutableArray& a, long atIndex, long toIndex) {
    auto& items = a.mutableItems();
    std::size_t from = checkedIndex(atIndex, items.size(), "atIndex");
    std::size_t to = checkedIndex(toIndex, items.size(), "toIndex");
    // At most one of the two loops runs, and neither does when the indices are equal. Moving 0 to
    // 2 in a, b, c, d goes through b, a, c, d to b, c, a, d, so the others keep their relative
    // order.
    for (; from < to; ++from) std::swap(items[from], items[from + 1]);
    for (; from > to; --from) std::swap(items[from], items[from - 1]);
}

void addObjectsFromSet(MutableArray& a, const pf::Set& set) {
    // Elements arrive in the set's iteration order, and nothing checks whether the list already
    // has them.
    for (const auto& o : set) a.addObject(o.get());
}

}  // namespace gw
