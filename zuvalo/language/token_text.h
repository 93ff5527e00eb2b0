#pragma once
// Token values from scanned text.

#include <cstdint>
#include <string>
#include <string_view>

// A quoted string's contents: "\n" becomes a newline, then "\\" a backslash.
std::string zuUnescapeQuoted(std::string_view text);
bool zuIsValidUtf8(std::string_view text);
// Decimal integer, saturated at the 32-bit limits.
std::int32_t zuReadInt(std::string_view text);
// Decimal double with an optional sign, no exponent.
double zuReadDouble(std::string_view text);
