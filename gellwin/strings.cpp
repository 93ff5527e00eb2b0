/*
 * Text operations on UTF-8 strings that count in characters but copy by bytes. Slicing and
 * stripping decode the text into a table of characters, choose positions in it and map them back
 * to byte offsets through characterSpan. Both splitting functions share one scanner for runs
 * between separators, and the removers of tags and parentheses share one span remover. Caseless
 * comparisons fold both sides through utf8::normalized first.
 */
#include "gellwin/strings.h"

#include <algorithm>
#include <cctype>

#include <utf8proc.h>

#include "gellwin/slice.h"
#include "gellwin/utf8.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/string.h"

namespace gw {
namespace {

using utf8::Character;

// The bytes of characters [first, last) of s.
std::string_view characterSpan(std::string_view s, const std::vector<Character>& chars, std::size_t first,
                               std::size_t last) {
    // Also keeps chars[first] from being read when the table is empty.
    if (first >= last) return {};
    std::size_t begin = chars[first].offset;
    // A last equal to the table's size has no entry of its own, so the span runs to the end of the
    // text.
    std::size_t end = last < chars.size() ? chars[last].offset : s.size();
    return s.substr(begin, end - begin);
}

// Answers a string, not a code, because folding can turn one character into several.
std::string foldedCharacter(std::string_view s, const Character& c) {
    return utf8::normalized(s.substr(c.offset, c.length), utf8::kCaseFold);
}

template <class IsSeparator>
pf::Ref<pf::MutableArray> runsOfNonSeparators(std::string_view s, IsSeparator isSeparator) {
    auto out = pf::MutableArray::make();
    // npos means that no run is open. Adjacent separators therefore yield no empty pieces: "a,,b"
    // split at "," gives "a" and "b".
    std::size_t runStart = std::string_view::npos;
    for (const Character& c : utf8::characters(s)) {
        if (isSeparator(c.code)) {
            if (runStart != std::string_view::npos) out->addObject(pf::str(std::string(s.substr(runStart, c.offset - runStart))));
            runStart = std::string_view::npos;
        } else if (runStart == std::string_view::npos) {
            runStart = c.offset;
        }
    }
    // A run that reaches the end of the text meets no separator to close it, so it is added here.
    if (runStart != std::string_view::npos) out->addObject(pf::str(std::string(s.substr(runStart))));
    return out;
}

// Removes every span from `open` to the next `close`; an unclosed `open` keeps the rest.
std::string withoutSpans(std::string_view s, char open, char close) {
    // Spans do not nest, as the first close ends the span: "a(b(c)d)e" loses "(b(c)" and becomes
    // "ad)e".
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t o = s.find(open, i);
        if (o == std::string_view::npos) break;
        std::size_t c = s.find(close, o + 1);
        if (c == std::string_view::npos) break;
        out.append(s.substr(i, o - i));
        i = c + 1;
    }
    out.append(s.substr(std::min(i, s.size())));
    return out;
}

bool asciiEqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which bytes above 127 are where char is
               // signed; hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One left-to-right pass, as a replace-all does; the entity names are ASCII.
std::string replaceIgnoringCase(std::string_view s, std::string_view entity, std::string_view replacement) {
    // The replacement goes straight to the output and is not scanned again. The entity must not be
    // empty, or a match would leave i where it is and the loop would not end.
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s.size() - i >= entity.size() && asciiEqualIgnoringCase(s.substr(i, entity.size()), entity)) {
            out.append(replacement);
            i += entity.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

}  // namespace
}  // namespace gw

pf::Ref<pf::MutableArray> GwUtf8StringArray(std::initializer_list<const char*> strings) {
    auto out = pf::MutableArray::make();
    for (const char* s : strings) {
        // A null pointer ends the list early; strings after it are left out.
        if (!s) break;
        out->addObject(pf::str(gw::utf8::decomposed(s)));
    }
    return out;
}

namespace gw {

// The end is passed as the full character count, since a negative end would count back from the
// end and cut characters off.
std::string sliceFrom(std::string_view s, long from) { return sliceFromTo(s, from, static_cast<long>(utf8::characterCount(s))); }

std::string sliceTo(std::string_view s, long to) { return sliceFromTo(s, 0, to); }

std::string sliceFromTo(std::string_view s, long from, long to) {
    auto chars = utf8::characters(s);
    // With "hello", from -3 and to -1 become 2 and 4, which gives "ll".
    SliceBounds b = sliceBounds(chars.size(), from, to);
    if (b.empty()) return {};
    return std::string(characterSpan(s, chars, b.start, b.end));
}

// Folds one character at a time and counts characters, not bytes: "Strasse" and "STRAIGHT" share
// 4.
std::size_t sharedCaseInsensitivePrefixLength(std::string_view s, std::string_view other) {
    auto a = utf8::characters(s), b = utf8::characters(other);
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && foldedCharacter(s, a[n]) == foldedCharacter(other, b[n])) ++n;
    return n;
}

std::size_t sharedCaseInsensitiveSuffixLength(std::string_view s, std::string_view other) {
    auto a = utf8::characters(s), b = utf8::characters(other);
    std::size_t n = 0;
    // Both size checks come first, so the indexes counted back from the end cannot drop below
    // zero.
    while (n < a.size() && n < b.size() &&
           foldedCharacter(s, a[a.size() - 1 - n]) == foldedCharacter(other, b[b.size() - 1 - n]))
        ++n;
    return n;
}

std::string stringByPrependingString(std::string_view s, std::string_view prefix) {
    return std::string(prefix) + std::string(s);
}

std::string stringByPurgingParentheticalText(std::string_view s) { return withoutSpans(s, '(', ')'); }

// Zero or negative times give an empty string.
std::string stringByRepeating(std::string_view s, long times) {
    std::string out;
    for (long i = 0; i < times; ++i) out.append(s);
    return out;
}

std::string stringWithCapitalizedFirstLetter(std::string_view s) {
    // front() below needs at least one character.
    ZU_ASSERT(!s.empty(), "cannot capitalise the first letter of an empty string");
    Character first = utf8::characters(s).front();
    char32_t upper = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(first.code)));
    // A first character read as U+FFFD keeps its original bytes; encoding it would write the
    // replacement character over them.
    std::string head = first.code == 0xFFFD ? std::string(s.substr(0, first.length)) : utf8::encode(upper);
    return head + std::string(s.substr(first.length));
}

std::string stringBefore(std::string_view s, std::string_view marker) {
    // find answers npos, the largest size, when the marker is absent, so min then selects the
    // whole text.
    return std::string(s.substr(0, std::min(s.find(marker), s.size())));
}

Range rangeAfter(std::string_view s, long index) {
    std::size_t n = utf8::characterCount(s);
    auto start = static_cast<std::size_t>(clampedStart(n, index));
    // Counted in characters: index -2 in a text of 5 gives location 3 and length 2.
    return {start, n - start};
}

Range rangeAfterRange(std::string_view s, Range range) {
    // A range that ends past the text is clamped by rangeAfter to an empty range at the end.
    return rangeAfter(s, static_cast<long>(range.location + range.length));
}

bool containsString(std::string_view s, std::string_view other) { return s.find(other) != std::string_view::npos; }

bool containsCharactersInSet(std::string_view s, std::string_view set) {
    auto members = utf8::characters(set);
    for (const Character& c : utf8::characters(s))
        if (std::any_of(members.begin(), members.end(), [&](const Character& m) { return m.code == c.code; }))
            return true;
    return false;
}

std::string strip(std::string_view s) {
    auto chars = utf8::characters(s);
    // The second loop stops at first, so text of nothing but whitespace leaves first equal to last
    // and gives an empty string.
    std::size_t first = 0, last = chars.size();
    while (first < last && utf8::isWhitespace(chars[first].code)) ++first;
    while (last > first && utf8::isWhitespace(chars[last - 1].code)) --last;
    return std::string(characterSpan(s, chars, first, last));
}

pf::Ref<pf::MutableArray> componentsSeparatedByWhitespace(std::string_view s) {
    return runsOfNonSeparators(s, utf8::isWhitespace);
}

pf::Ref<pf::MutableArray> componentsSeparatedBy(std::string_view s, std::string_view separators) {
    auto members = utf8::characters(separators);
    // Holding members by reference is sound because the scan finishes before this function
    // returns. Without separators, non-empty text comes back as a single piece.
    return runsOfNonSeparators(s, [&](char32_t code) {
        return std::any_of(members.begin(), members.end(), [&](const Character& m) { return m.code == code; });
    });
}

std::size_t wordCount(std::string_view s) {
    std::size_t words = 0;
    bool inWord = false;
    for (const Character& c : utf8::characters(s)) {
        bool space = utf8::isWhitespace(c.code);
        // Counts a word at its first character, so the total equals the number of pieces from
        // componentsSeparatedByWhitespace without building them.
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words;
}

std::string normalizeWhitespace(std::string_view s) {
    std::string out;
    auto words = componentsSeparatedByWhitespace(s);
    for (const auto& word : *words) {
        // Pieces are never empty, so out is empty only before the first word: "  a   b " becomes
        // "a b".
        if (!out.empty()) out += ' ';
        out += static_cast<const pf::String&>(*word).str();
    }
    return out;
}

std::string stripHTML(std::string_view s) {
    // Tags go before entities are decoded; otherwise "&lt;b&gt;" would turn into "<b>" and be
    // removed as a tag.
    std::string text = withoutSpans(s, '<', '>');
    static constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // The order matters: "&amp;" comes last so that "&amp;lt;" ends as "&lt;" and is not decoded a
    // second time into "<".
    for (auto [entity, replacement] : entities) text = replaceIgnoringCase(text, entity, replacement);
    return text;
}

bool isEqualToStringIgnoringCase(std::string_view s, std::string_view other) {
    return compareIgnoringCase(s, other) == 0;
}

int compareIgnoringCase(std::string_view s, std::string_view other) {
    // Compares the folded bytes, so the order follows their values and no language's sorting
    // rules; the result is reduced to -1, 0 or 1.
    int c = utf8::normalized(s, utf8::kCaseFold).compare(utf8::normalized(other, utf8::kCaseFold));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool hasPrefixOptions(std::string_view s, std::string_view other, unsigned options) {
    // Counts are taken before folding, so a text with fewer characters than the prefix fails
    // whatever the options.
    if (utf8::characterCount(s) < utf8::characterCount(other)) return false;
    // Without options the bytes must match exactly, with no normalisation of either side.
    if (options == 0) return s.starts_with(other);
    unsigned foldings = 0;
    if (options & kCaseInsensitiveSearch) foldings |= utf8::kCaseFold;
    if (options & kDiacriticInsensitiveSearch) foldings |= utf8::kStripMarks;
    return utf8::normalized(s, foldings).starts_with(utf8::normalized(other, foldings));
}

}  // namespace gw
