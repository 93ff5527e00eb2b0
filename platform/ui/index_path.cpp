/*
 * Describes a table row by two numbers set once in forRow. Equality and hash use both, so equal
 * paths hash alike.
 */
#include "platform/ui/index_path.h"

#include <cstdint>
#include <functional>

#include "platform/runtime/builder.h"
#include "platform/runtime/format.h"

namespace pf {

PF_DEFINE_CLASS(IndexPath)

void IndexPath::describe(ClassBuilder<IndexPath>& c) {
    c.op("section", &IndexPath::section).op("row", &IndexPath::row);
}

Ref<IndexPath> IndexPath::forRow(int row, int section) {
    auto p = make<IndexPath>();
    p->row_ = row;
    p->section_ = section;
    return p;
}

std::string IndexPath::description() const { return format("<IndexPath %d.%d>", section_, row_); }

bool IndexPath::isEqual(const Object* other) const {
    auto* p = as<IndexPath>(other);
    return p && p->section_ == section_ && p->row_ == row_;
}

std::size_t IndexPath::hash() const {
    // Going through 32 unsigned bits stops a negative row from spreading its sign over the
    // section's half. Section 1, row 2 gives 0x100000002 before hashing.
    auto bits = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); };
    return std::hash<std::uint64_t>()(bits(section_) << 32 | bits(row_));
}

}  // namespace pf
