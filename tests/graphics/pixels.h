#pragma once
// The graphics tests' fixture files, and the pixel probes.

#include <string>

#include "tests/support/pixels.h"

namespace pf {

inline std::string fixture(const char* name) { return std::string(ZU_FIXTURES) + "/graphics/" + name; }

}  // namespace pf
