#pragma once
// Coding a 3D layer transform as sixteen floats under "<key>/m11" ... "<key>/m44", row by row.
// A missing entry decodes as 0, so a transform absent from the archive is the all-zero matrix.

#include <string>

#include "platform/runtime/runtime.h"

void ZuEncodeCATransform3D(pf::Coder& coder, const pf::Transform3D& transform, const std::string& key);
pf::Transform3D ZuDecodeCATransform3D(pf::Coder& coder, const std::string& key);
