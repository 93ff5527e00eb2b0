/*
 * Splits UTF-8 text into code points and folds or normalizes it through utf8proc. Splitting and
 * counting both advance by decodeAt, which consumes at least one byte, so ill-formed input still
 * ends the loops. Normalization goes through map, which repairs its input first so that utf8proc
 * meets well-formed text.
 */
#include "gellwin/utf8.h"

#include <cstdlib>
#include <memory>

#include <utf8proc.h>

namespace gw::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

const utf8proc_uint8_t* bytesOf(std::string_view text) {
    return reinterpret_cast<const utf8proc_uint8_t*>(text.data());
}

// Decodes the character at offset (offset < text.size()).
Character decodeAt(std::string_view text, std::size_t offset) {
    utf8proc_int32_t code = 0;
    auto n = utf8proc_iterate(bytesOf(text) + offset, static_cast<utf8proc_ssize_t>(text.size() - offset), &code);
    // No well-formed sequence starts here, so one byte is consumed and decoding resumes at the
    // next: the bytes C3 41 give a one-byte U+FFFD, then "A".
    if (n <= 0) return {offset, 1, kReplacement};
    return {offset, static_cast<std::size_t>(n), static_cast<char32_t>(code)};
}

std::string map(std::string_view text, utf8proc_option_t options) {
    std::string valid = repaired(text);
    if (valid.empty()) return valid;
    utf8proc_uint8_t* out = nullptr;
    auto n = utf8proc_map(bytesOf(valid), static_cast<utf8proc_ssize_t>(valid.size()), &out, options);
    // Owns utf8proc's malloc'd buffer before the result is checked, so both returns below release
    // it.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    if (n < 0) return valid;  // only an allocation failure can bring us here
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(n));
}

}  // namespace

std::vector<Character> characters(std::string_view text) {
    std::vector<Character> out;
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(decodeAt(text, i));
        i += out.back().length;
    }
    return out;
}

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += decodeAt(text, i).length) ++n;
    return n;
}

std::size_t characterLength(std::string_view text, std::size_t offset) {
    return offset < text.size() ? decodeAt(text, offset).length : 0;
}

std::string encode(char32_t code) {
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(code), buf);
    // Reached for codes past U+10FFFF. The recursion is one level deep, because U+FFFD itself
    // encodes.
    if (n <= 0) return encode(kReplacement);
    return std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
}

std::string repaired(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const Character& c : characters(bytes)) {
        // A genuine U+FFFD in the text also lands here and comes out unchanged.
        if (c.code == kReplacement) out += encode(kReplacement);
        else out.append(bytes.substr(c.offset, c.length));
    }
    return out;
}

bool isWhitespace(char32_t code) {
    // These controls have no separator category in Unicode, so the switch below would miss them.
    if ((code >= 0x09 && code <= 0x0D) || code == 0x85) return true;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(code))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return true;
    default: return false;
    }
}

std::string normalized(std::string_view text, unsigned foldings) {
    int options = UTF8PROC_STABLE | UTF8PROC_COMPOSE;
    if (foldings & kCaseFold) options |= UTF8PROC_CASEFOLD;
    // Marks are split off during normalization, so "É" with both foldings becomes "e".
    if (foldings & kStripMarks) options |= UTF8PROC_STRIPMARK;
    return map(text, static_cast<utf8proc_option_t>(options));
}

std::string decomposed(std::string_view text) {
    return map(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE));
}

}  // namespace gw::utf8
