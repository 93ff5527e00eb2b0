// Predicate formats and regular-expression patterns as game files write them: the first byte picks
// the kind (even: predicate, odd: regex, its bits 1-3 the regcomp options), the rest is the text. A
// text is parsed and then evaluated or matched against a small record and against itself; a text
// that is refused must fail with a clear Failure.

#include <regex.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "gellwin/gellwin.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace {

void predicate(const std::string& format) {
    auto record = pf::MutableDictionary::make();
    record->setObjectForKey(pf::str("Alma"), pf::str("name"));
    record->setObjectForKey(pf::Number::withInt(31), pf::str("age"));
    auto key = pf::str("name");
    auto value = pf::Number::withInt(12);
    pf::Object* args[] = {key, value, key, value};
    auto p = GwPredicate::predicateWithFormat(format, pf::Args(args, 4));
    p->evaluateWithObject(record.get());
    p->evaluateWithObject(nullptr);
}

void regex(const std::string& pattern, std::uint8_t selector) {
    int options = 0;
    if (selector & 2) options |= REG_ICASE;
    if (selector & 4) options |= REG_NEWLINE;
    if (selector & 8) options |= REG_NOSUB;
    auto r = GwRegex::regexWithPatternOptions(pattern, options);
    const std::string subject = "The key to the attic, 12 \xc3\xa9tages up\n" + pattern;
    r->matchesString(subject);
    if (options & REG_NOSUB) return;
    r->matchedSubstringOfString(subject);
    r->capturedSubstringsOfString(subject);
    r->allMatchingSubstringsOfString(subject);
    r->matchedSubstringOfUTF8BytesFromLength(subject, 4, static_cast<long>(subject.size()) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (pf::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) predicate(text);
        else regex(text, data[0]);
    } catch (const pf::Failure&) {
        // a clear refusal
    }
    return 0;
}
