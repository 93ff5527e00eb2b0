#pragma once
// Token values from scanned text.

#include <cstdint>
#include <string>
#include <string_view>

namespace pf {
class Object;
}

// The one value slot of a token and of every grammar symbol, for both generations' grammars.
// Objects in it are borrowed: the scanner holds them until it is destroyed.
union ZuTokenValue {
    pf::Object* object;
    double number;
    std::int32_t integer;
};

// A quoted string's contents: "\n" becomes a newline, then "\\" a backslash.
std::string zuUnescapeQuoted(std::string_view text);
bool zuIsValidUtf8(std::string_view text);
// Decimal integer, saturated at the 32-bit limits.
std::int32_t zuReadInt(std::string_view text);
// Decimal double with an optional sign, no exponent.
double zuReadDouble(std::string_view text);
