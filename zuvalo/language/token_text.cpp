/*
 * Turns the text of scanned tokens into values: quoted strings are unescaped and checked as UTF-8,
 * and numbers are read with std::from_chars, which ignores the locale. Numbers out of range give a
 * limit, zero or infinity instead of an error.
 */
#include "zuvalo/language/token_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <utf8proc.h>

namespace {

// Goes on after each match and never searches its own output, so four backslashes become two when
// pairs are replaced. `from` must not be empty, or the search would not advance.
std::string replaceAll(std::string_view text, std::string_view from, char to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out += to;
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace

std::string zuUnescapeQuoted(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    return replaceAll(replaceAll(text, "\\n", '\n'), "\\\\", '\\');
}

// Empty text is valid. A sequence cut off by the end of the text is not, as utf8proc is given the
// bytes left.
bool zuIsValidUtf8(std::string_view text) {
    auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        if (*p < 0x80) {  // the common case, without a call
            ++p;
            --left;
            continue;
        }
        utf8proc_int32_t codepoint;
        utf8proc_ssize_t n = utf8proc_iterate(p, left, &codepoint);
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

std::int32_t zuReadInt(std::string_view text) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)end;
    // from_chars leaves v unchanged when even long long overflows, so the sign decides the limit.
    // "3000000000" still fits long long and is cut to 2147483647 below.
    if (ec == std::errc::result_out_of_range) return text.starts_with('-') ? lowest : highest;
    if (v < lowest) return lowest;
    if (v > highest) return highest;
    return static_cast<std::int32_t>(v);
}

double zuReadDouble(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too large when a digit other than 0 stands before the point, else too small.
        bool negative = text.starts_with('-');
        // The range error does not tell which side was missed. A long run of nines before the
        // point gives infinity; "0." with hundreds of zeros and a 1 gives 0, and a leading minus
        // is kept in both cases.
        std::string_view whole = text.substr(0, text.find('.'));
        bool large = whole.find_first_of("123456789") != std::string_view::npos;
        double magnitude = large ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    return v;
}
