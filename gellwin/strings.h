#pragma once
// Text operations of the library, over UTF-8 text; each answers new text. A character is a code
// point (see gellwin/utf8.h): every length, index and range below counts characters.
// Case-insensitive comparisons use full Unicode case folding on canonically composed text.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/runtime/array.h"

// The listed C strings, read as UTF-8 and canonically decomposed, up to the first none.
pf::Ref<pf::MutableArray> GwUtf8StringArray(std::initializer_list<const char*> strings);

namespace gw {

// Characters from `from` up to but excluding `to`, with the slice index rule of gellwin/slice.h.
std::string sliceFrom(std::string_view s, long from);
std::string sliceTo(std::string_view s, long to);
std::string sliceFromTo(std::string_view s, long from, long to);

// Common leading / trailing characters, two characters matching when their case folds are equal.
std::size_t sharedCaseInsensitivePrefixLength(std::string_view s, std::string_view other);
std::size_t sharedCaseInsensitiveSuffixLength(std::string_view s, std::string_view other);

std::string stringByPrependingString(std::string_view s, std::string_view prefix);
// Without every span from "(" to the next ")"; an unclosed "(" keeps the rest as text.
std::string stringByPurgingParentheticalText(std::string_view s);
std::string stringByRepeating(std::string_view s, long times);
// The first character in upper case, then the rest. The text must not be empty.
std::string stringWithCapitalizedFirstLetter(std::string_view s);
// The text before the first occurrence of `marker`; the whole text when it does not occur.
std::string stringBefore(std::string_view s, std::string_view marker);

struct Range {
    std::size_t location = 0, length = 0;
    friend bool operator==(const Range&, const Range&) = default;
};
// From `index` to the end, the index clamped like a slice start.
Range rangeAfter(std::string_view s, long index);
Range rangeAfterRange(std::string_view s, Range range);

bool containsString(std::string_view s, std::string_view other);
// A character set is given as the text of its characters.
bool containsCharactersInSet(std::string_view s, std::string_view set);

std::string strip(std::string_view s);
// The maximal runs of characters that are not separators, as strings; never an empty part.
pf::Ref<pf::MutableArray> componentsSeparatedByWhitespace(std::string_view s);
pf::Ref<pf::MutableArray> componentsSeparatedBy(std::string_view s, std::string_view separators);
std::size_t wordCount(std::string_view s);
std::string normalizeWhitespace(std::string_view s);
// Without tags (an unclosed "<" keeps the rest as text); then the entities &lt; &gt; &quot; &apos;
// and &amp;, in that order and in any case, replaced over the whole text.
std::string stripHTML(std::string_view s);

bool isEqualToStringIgnoringCase(std::string_view s, std::string_view other);
// -1, 0 or 1.
int compareIgnoringCase(std::string_view s, std::string_view other);

enum CompareOptions : unsigned {
    kCaseInsensitiveSearch = 1,
    kDiacriticInsensitiveSearch = 2,
};
// Whether `s` begins with `other` under the options; false when `s` has fewer characters.
bool hasPrefixOptions(std::string_view s, std::string_view other, unsigned options);

}  // namespace gw
