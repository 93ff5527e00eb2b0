#pragma once
// ZuPointTransformer: a point conversion between two coordinate spaces.

#include "platform/graphics/geometry.h"

class ZuPointTransformer {
public:
    virtual ~ZuPointTransformer() = default;

    // Whether transformPoint answers every point unchanged, so callers may skip it.
    virtual bool isIdentity() const = 0;
    virtual pf::Point transformPoint(pf::Point p) const = 0;
};
