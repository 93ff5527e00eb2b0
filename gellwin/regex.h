#pragma once
// One compiled POSIX extended regular expression. Patterns and subjects are UTF-8, matched in the
// UTF-8 locale ("." and bracket expressions take whole characters); match offsets are byte offsets,
// and matched text is decoded from those bytes leniently (a match that ends inside a multi-byte
// character keeps its bytes, the broken character as U+FFFD).

#include <regex.h>

#include <string>
#include <string_view>

#include "platform/runtime/array.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/string.h"

// Raised when a pattern does not compile.
class GwRegexException : public pf::Failure {
public:
    explicit GwRegexException(const std::string& reason) : pf::Failure(reason) {}
    static constexpr const char* name() { return "GwRegexException"; }
    std::string reason() const { return what(); }
};

class GwRegex final : public pf::Object {
    PF_OBJECT(GwRegex, pf::Object)
public:
    // Patterns the compiler is not given, since its time and memory grow with them without bound:
    // longer than kMaxPatternLength bytes, or expanding beyond kMaxExpandedSize parts once each
    // repetition has copied what it applies to (a *, + or ? doubles it, a bound {m,n} multiplies it
    // by n + 1; so "a" followed by 20 "+" is refused), or copying parts that can match the empty text
    // into more than kMaxCopiedEmptyMatch copies in all (counted as the square root of the sum of
    // the squares of each such part's copied size; "(x|a?)" followed by 8 "+" is refused; a bound's
    // copies beyond its least count are such parts, so "a{0,501}" is refused), or copying
    // copies of such parts more than kMaxStackedEmptyCopies levels deep ("a*" followed by 4 "+").
    // They raise GwRegexException like a bad pattern.
    static constexpr std::size_t kMaxPatternLength = 1000;
    static constexpr double kMaxExpandedSize = 10000;
    static constexpr double kMaxCopiedEmptyMatch = 500;
    static constexpr int kMaxStackedEmptyCopies = 3;

    GwRegex() = default;
    ~GwRegex() override;

    // Options are regcomp flags (REG_ICASE, REG_NOSUB, REG_NEWLINE); REG_EXTENDED is always added.
    static pf::Ref<GwRegex> regexWithPatternOptions(std::string_view pattern, int options);
    static pf::Ref<GwRegex> regexWithPattern(std::string_view pattern);
    // Compiles the pattern; throws GwRegexException when it does not compile.
    GwRegex* initWithPatternOptions(std::string_view pattern, int options);

    // The shared empty string that stands for a capture group that took no part in a match.
    static pf::String* null();

    bool matchesString(std::string_view subject) const;
    // The text of the first match, or none. A regex compiled with REG_NOSUB knows no match
    // positions: the operations below fail for it.
    pf::Ref<pf::String> matchedSubstringOfString(std::string_view subject) const;
    // Searches bytes[from, length) (length is an end offset); none when the offsets fall outside the bytes.
    pf::Ref<pf::String> matchedSubstringOfUTF8BytesFromLength(std::string_view bytes, long from, long length) const;
    // The whole match, then each group (null() for a group that took no part); none without a match.
    pf::Ref<pf::Array> capturedSubstringsOfString(std::string_view subject) const;
    // The texts of successive matches, each search starting where the last match ended; after an
    // empty match the search moves on by one character.
    pf::Ref<pf::Array> allMatchingSubstringsOfString(std::string_view subject) const;

    const std::string& pattern() const { return pattern_; }
    std::string description() const override { return pattern_; }

private:
    // Runs the expression over bytes[from, to); slots are filled with absolute offsets.
    bool search(std::string_view bytes, std::size_t from, std::size_t to, regmatch_t* slots, std::size_t count) const;
    void requirePositions() const;

    regex_t preg{};
    bool compiled_ = false;
    int options_ = 0;
    std::string pattern_;
    static void describe(pf::ClassBuilder<GwRegex>& c);
};

namespace gw {

// Shorthands with the string as subject.
bool matchedByPatternOptions(std::string_view s, std::string_view pattern, int options);
bool matchedByPattern(std::string_view s, std::string_view pattern);
pf::Ref<pf::String> substringMatchedByPatternOptions(std::string_view s, std::string_view pattern, int options);
pf::Ref<pf::String> substringMatchedByPattern(std::string_view s, std::string_view pattern);
pf::Ref<pf::Array> substringsCapturedByPatternOptions(std::string_view s, std::string_view pattern, int options);
pf::Ref<pf::Array> substringsCapturedByPattern(std::string_view s, std::string_view pattern);
// The text with a backslash before each of $ ( ) * + . ? [ \ ^ { |, so that it matches itself.
std::string escapedPattern(std::string_view s);

}  // namespace gw
