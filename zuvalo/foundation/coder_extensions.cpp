/*
 * Writes and reads a transform by running over one table that pairs each key suffix with a matrix
 * member. As both directions share the table, they cannot disagree on a name.
 */
#include "zuvalo/foundation/coder_extensions.h"

namespace {

struct Entry {
    const char* suffix;
    float pf::Transform3D::*member;
};

// The suffixes are part of the saved format: after a rename, the entry in an existing save is no
// longer found and reads as 0.
constexpr Entry kEntries[] = {
    {"/m11", &pf::Transform3D::m11}, {"/m12", &pf::Transform3D::m12}, {"/m13", &pf::Transform3D::m13},
    {"/m14", &pf::Transform3D::m14}, {"/m21", &pf::Transform3D::m21}, {"/m22", &pf::Transform3D::m22},
    {"/m23", &pf::Transform3D::m23}, {"/m24", &pf::Transform3D::m24}, {"/m31", &pf::Transform3D::m31},
    {"/m32", &pf::Transform3D::m32}, {"/m33", &pf::Transform3D::m33}, {"/m34", &pf::Transform3D::m34},
    {"/m41", &pf::Transform3D::m41}, {"/m42", &pf::Transform3D::m42}, {"/m43", &pf::Transform3D::m43},
    {"/m44", &pf::Transform3D::m44},
};

}  // namespace

void ZuEncodeCATransform3D(pf::Coder& coder, const pf::Transform3D& transform, const std::string& key) {
    for (const Entry& e : kEntries) coder.encodeFloat(transform.*e.member, key + e.suffix);
}

pf::Transform3D ZuDecodeCATransform3D(pf::Coder& coder, const std::string& key) {
    pf::Transform3D t;
    for (const Entry& e : kEntries) t.*e.member = coder.decodeFloat(key + e.suffix);
    return t;
}
