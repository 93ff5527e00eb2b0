#pragma once
// A generated description file of about the given size: items with states, a conditional rule over
// a flag with a nested rule, a counter, and assorted values.

#include <string>

std::string zuGeneratedDescription(std::size_t approximateBytes);
