#pragma once
// UTF-8 text as a sequence of characters. Throughout the library a character is one Unicode code
// point of the text's UTF-8 form; a byte that does not start a well-formed sequence counts as one
// character of its own, so every text, valid or not, splits into characters.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gw::utf8 {

struct Character {
    std::size_t offset;  // in bytes
    std::size_t length;  // in bytes, at least 1
    char32_t code;       // U+FFFD for an ill-formed byte
};

std::vector<Character> characters(std::string_view text);
std::size_t characterCount(std::string_view text);
// The byte length of the character that starts at offset; 0 at or past the end.
std::size_t characterLength(std::string_view text, std::size_t offset);

std::string encode(char32_t code);
// The text with each ill-formed byte replaced by U+FFFD.
std::string repaired(std::string_view bytes);

// White space and line ends: separators (Zs, Zl, Zp), tab, line feed through carriage return, U+0085.
bool isWhitespace(char32_t code);

enum Folding : unsigned {
    kCaseFold = 1,       // full Unicode case folding (ß matches ss)
    kStripMarks = 2,     // diacritics removed
};
// Canonically composed (NFC) text, with the requested foldings applied.
std::string normalized(std::string_view text, unsigned foldings);
// Canonical decomposition (NFD).
std::string decomposed(std::string_view text);

}  // namespace gw::utf8
