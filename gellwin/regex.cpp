#include "gellwin/regex.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "gellwin/utf8.h"
#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(GwRegex)

namespace {

// Compiling and matching run in the UTF-8 character locale whatever the program's locale is, so
// that "." and bracket expressions take whole characters, as every text operation of the library does.
class Utf8Locale {
public:
    Utf8Locale() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        if (utf8) previous_ = uselocale(utf8);
    }
    ~Utf8Locale() {
        if (previous_) uselocale(previous_);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;

private:
    locale_t previous_ = static_cast<locale_t>(0);
};

// What compiling a pattern costs. The compiler copies the parts that repetitions apply to: each
// part counts one, a *, + or ? doubles the part before it and a bound {m,n} multiplies it by its
// largest count plus one, so stacked repetitions grow its time and memory by their product. A part
// that can match the empty text and is copied (by + or by a bound above one) costs besides the
// square of its copied size: the compiler links every copy with every other; so do a bound's copies
// beyond its least count, which each may match nothing ("9{,9963}" took 2 GB); and copies of copies
// of such parts, stacked, cost it far more with each level (an anchor before "a*" and five "+"
// took seconds where four took milliseconds).
struct PatternCost {
    double expandedSize = 0;
    double copiedEmptyMatches = 0;  // the sum of those squares
    int stackedEmptyCopies = 0;     // the most levels of copying an empty match within one another
};

PatternCost costOf(std::string_view p) {
    struct Level {
        double size = 0;           // of the parts so far
        double last = 0;           // of the part a following repetition applies to
        bool lastEmpty = true;     // whether that part can match the empty text (true before any part)
        bool restEmpty = true;     // whether the parts of this alternative before it all can
        bool earlierEmpty = false;  // whether an earlier alternative can
        int lastDepth = 0;         // levels of copied empty matches within the last part
        int depth = 0;             // the most within any part
        bool empty() const { return earlierEmpty || (restEmpty && lastEmpty); }
    };
    PatternCost cost;
    std::vector<Level> levels(1);
    auto part = [&](double size, bool empty, int depth = 0) {
        Level& l = levels.back();
        l.restEmpty = l.restEmpty && l.lastEmpty;
        l.size += size;
        l.last = size;
        l.lastEmpty = empty;
        l.lastDepth = depth;
        l.depth = std::max(l.depth, depth);
    };
    auto repeat = [&](double least, double most, bool copies) {
        Level& l = levels.back();
        const double times = most + 1;
        const double optional = (most - least) * l.last;  // a bound's copies beyond its least count
        l.size += l.last * (times - 1);
        l.last *= times;
        if (copies && l.lastEmpty) {
            cost.copiedEmptyMatches += l.last * l.last;
            l.depth = std::max(l.depth, ++l.lastDepth);
            cost.stackedEmptyCopies = std::max(cost.stackedEmptyCopies, l.lastDepth);
        } else if (most - least >= 2) {
            cost.copiedEmptyMatches += optional * optional;  // each may match nothing
        }
        if (least == 0) l.lastEmpty = true;
    };
    auto count = [&](std::size_t& i) {
        double n = 0;
        while (i < p.size() && std::isdigit(static_cast<unsigned char>(p[i]))) n = std::min(n * 10 + (p[i++] - '0'), 1e9);
        return n;
    };
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '\\') {
            ++i;
            // Word boundaries and the buffer's ends match no character.
            part(1, i < p.size() && std::string_view("bB<>`'").find(p[i]) != std::string_view::npos);
        } else if (c == '[') {
            std::size_t j = i + 1;
            if (j < p.size() && p[j] == '^') ++j;
            if (j < p.size() && p[j] == ']') ++j;
            while (j < p.size() && p[j] != ']') {
                if (p[j] == '[' && j + 1 < p.size() && std::string_view(":.=").find(p[j + 1]) != std::string_view::npos) {
                    const std::size_t close = p.find(std::string{p[j + 1], ']'}, j + 2);
                    j = close == std::string_view::npos ? p.size() : close + 2;
                } else {
                    ++j;
                }
            }
            i = j;
            part(1, false);
        } else if (c == '(') {
            levels.emplace_back();
        } else if (c == ')' && levels.size() > 1) {
            const double inner = std::max(levels.back().size, 1.0);
            const bool empty = levels.back().empty();
            const int depth = levels.back().depth;
            levels.pop_back();
            part(inner, empty, depth);
        } else if (c == '|') {
            Level& l = levels.back();
            l.earlierEmpty = l.empty();
            l.last = 0;
            l.lastDepth = 0;
            l.lastEmpty = l.restEmpty = true;
        } else if (c == '*' || c == '?') {
            repeat(0, 1, false);
        } else if (c == '+') {
            repeat(1, 1, true);
        } else if (c == '{') {
            std::size_t j = i + 1;
            const double least = count(j);
            double most = least;
            if (j < p.size() && p[j] == ',') {
                ++j;
                most = std::max(least, count(j));
            }
            if (j < p.size() && p[j] == '}') {
                repeat(least, most, most >= 2);
                i = j;
            } else {
                part(1, false);
            }
        } else {
            part(1, c == '^' || c == '$');
        }
    }
    for (const Level& l : levels) cost.expandedSize += l.size;
    return cost;
}

// Why the compiler is not given the pattern, or nothing.
std::string refusal(std::string_view pattern) {
    if (pattern.size() > GwRegex::kMaxPatternLength)
        return pf::format("longer than %d bytes", static_cast<int>(GwRegex::kMaxPatternLength));
    const PatternCost cost = costOf(pattern);
    if (cost.expandedSize > GwRegex::kMaxExpandedSize)
        return pf::format("its stacked repetitions expand it beyond %d parts", static_cast<int>(GwRegex::kMaxExpandedSize));
    if (cost.stackedEmptyCopies > GwRegex::kMaxStackedEmptyCopies)
        return pf::format("it copies copies of parts that can match nothing more than %d levels deep",
                          GwRegex::kMaxStackedEmptyCopies);
    if (cost.copiedEmptyMatches > GwRegex::kMaxCopiedEmptyMatch * GwRegex::kMaxCopiedEmptyMatch)
        return pf::format("it repeats parts that can match nothing beyond %d copies",
                          static_cast<int>(GwRegex::kMaxCopiedEmptyMatch));
    return {};
}

pf::Ref<pf::String> decoded(std::string_view bytes, const regmatch_t& m) {
    auto start = static_cast<std::size_t>(m.rm_so), end = static_cast<std::size_t>(m.rm_eo);
    return pf::str(gw::utf8::repaired(bytes.substr(start, end - start)));
}

}  // namespace

void GwRegex::describe(pf::ClassBuilder<GwRegex>& c) {
    c.fn("initWithPattern:options:",
         [](GwRegex& r, const std::string& pattern, int options) { return r.initWithPatternOptions(pattern, options); })
        .fn("matchesString:", [](const GwRegex& r, const std::string& s) { return r.matchesString(s); })
        .fn("matchedSubstringOfString:", [](const GwRegex& r, const std::string& s) { return r.matchedSubstringOfString(s); })
        .fn("matchedSubstringOfUTF8Bytes:from:length:",
            [](const GwRegex& r, const std::string& bytes, long from, long length) {
                return r.matchedSubstringOfUTF8BytesFromLength(bytes, from, length);
            })
        .fn("capturedSubstringsOfString:", [](const GwRegex& r, const std::string& s) { return r.capturedSubstringsOfString(s); })
        .fn("allMatchingSubstringsOfString:",
            [](const GwRegex& r, const std::string& s) { return r.allMatchingSubstringsOfString(s); })
        .classOp("regexWithPattern:options:",
                 [](const pf::Class&, const std::string& p, int options) { return regexWithPatternOptions(p, options); })
        .classOp("regexWithPattern:", [](const pf::Class&, const std::string& p) { return regexWithPattern(p); })
        .classOp("null", [](const pf::Class&) { return null(); });
}

GwRegex::~GwRegex() {
    if (compiled_) regfree(&preg);
}

pf::Ref<GwRegex> GwRegex::regexWithPatternOptions(std::string_view pattern, int options) {
    auto r = pf::make<GwRegex>();
    r->initWithPatternOptions(pattern, options);
    return r;
}

pf::Ref<GwRegex> GwRegex::regexWithPattern(std::string_view pattern) { return regexWithPatternOptions(pattern, REG_EXTENDED); }

GwRegex* GwRegex::initWithPatternOptions(std::string_view pattern, int options) {
    if (compiled_) regfree(&preg);
    compiled_ = false;
    pattern_ = std::string(pattern);
    options_ = options | REG_EXTENDED;
    if (const std::string why = refusal(pattern_); !why.empty())
        throw GwRegexException(pf::format("Could not compile regex \"%@\": %@", pattern_, why));
    Utf8Locale inUtf8;
    int err = regcomp(&preg, pattern_.c_str(), options_);
    if (err != 0) {
        char reason[256];
        regerror(err, &preg, reason, sizeof reason);
        throw GwRegexException(pf::format("Could not compile regex \"%@\": %s", pattern_, reason));
    }
    compiled_ = true;
    return this;
}

pf::String* GwRegex::null() {
    static pf::Ref<pf::String> shared = pf::str("");
    return shared.get();
}

bool GwRegex::search(std::string_view bytes, std::size_t from, std::size_t to, regmatch_t* slots,
                     std::size_t count) const {
    ZU_ASSERT(compiled_, "regex used before it was compiled");
    regmatch_t whole[1];
    regmatch_t* m = count ? slots : whole;
    m[0].rm_so = static_cast<regoff_t>(from);
    m[0].rm_eo = static_cast<regoff_t>(to);
    // REG_STARTEND bounds the search by offsets, so the bytes need no terminator and may hold NULs.
    const char* data = bytes.empty() ? "" : bytes.data();
    Utf8Locale inUtf8;
    return regexec(&preg, data, count ? count : 1, m, REG_STARTEND) == 0;
}

void GwRegex::requirePositions() const {
    ZU_ASSERT(!(options_ & REG_NOSUB), "regex \"%@\" was compiled with REG_NOSUB and reports no match positions",
              pattern_);
}

bool GwRegex::matchesString(std::string_view subject) const { return search(subject, 0, subject.size(), nullptr, 0); }

pf::Ref<pf::String> GwRegex::matchedSubstringOfString(std::string_view subject) const {
    return matchedSubstringOfUTF8BytesFromLength(subject, 0, static_cast<long>(subject.size()));
}

pf::Ref<pf::String> GwRegex::matchedSubstringOfUTF8BytesFromLength(std::string_view bytes, long from, long length) const {
    requirePositions();
    if (from < 0 || length < from || static_cast<std::size_t>(length) > bytes.size()) return nullptr;
    regmatch_t m[1];
    if (!search(bytes, static_cast<std::size_t>(from), static_cast<std::size_t>(length), m, 1)) return nullptr;
    return decoded(bytes, m[0]);
}

pf::Ref<pf::Array> GwRegex::capturedSubstringsOfString(std::string_view subject) const {
    requirePositions();
    std::vector<regmatch_t> m(preg.re_nsub + 1);
    if (!search(subject, 0, subject.size(), m.data(), m.size())) return nullptr;
    std::vector<pf::Ref<pf::Object>> out;
    for (const regmatch_t& slot : m) {
        if (slot.rm_so < 0) out.emplace_back(null());
        else out.emplace_back(decoded(subject, slot));
    }
    return pf::Array::withVector(std::move(out));
}

pf::Ref<pf::Array> GwRegex::allMatchingSubstringsOfString(std::string_view subject) const {
    requirePositions();
    std::vector<pf::Ref<pf::Object>> out;
    std::size_t from = 0;
    regmatch_t m[1];
    while (search(subject, from, subject.size(), m, 1)) {
        out.emplace_back(decoded(subject, m[0]));
        auto end = static_cast<std::size_t>(m[0].rm_eo);
        if (m[0].rm_eo > m[0].rm_so) from = end;
        else if (end < subject.size()) from = end + gw::utf8::characterLength(subject, end);
        else break;
    }
    return pf::Array::withVector(std::move(out));
}

namespace gw {

bool matchedByPatternOptions(std::string_view s, std::string_view pattern, int options) {
    return GwRegex::regexWithPatternOptions(pattern, options | REG_NOSUB)->matchesString(s);
}

bool matchedByPattern(std::string_view s, std::string_view pattern) { return matchedByPatternOptions(s, pattern, 0); }

pf::Ref<pf::String> substringMatchedByPatternOptions(std::string_view s, std::string_view pattern, int options) {
    return GwRegex::regexWithPatternOptions(pattern, options)->matchedSubstringOfString(s);
}

pf::Ref<pf::String> substringMatchedByPattern(std::string_view s, std::string_view pattern) {
    return substringMatchedByPatternOptions(s, pattern, 0);
}

pf::Ref<pf::Array> substringsCapturedByPatternOptions(std::string_view s, std::string_view pattern, int options) {
    return GwRegex::regexWithPatternOptions(pattern, options)->capturedSubstringsOfString(s);
}

pf::Ref<pf::Array> substringsCapturedByPattern(std::string_view s, std::string_view pattern) {
    return substringsCapturedByPatternOptions(s, pattern, 0);
}

std::string escapedPattern(std::string_view s) {
    static constexpr std::string_view special = "$()*+.?[\\^{|";
    std::string out;
    for (char c : s) {
        if (special.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace gw
