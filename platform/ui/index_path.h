#pragma once
// The place of a row in a table: its section and its row within the section. Equal by both.

#include "platform/runtime/object.h"

namespace pf {

class IndexPath final : public Object {
    PF_OBJECT(IndexPath, Object)
public:
    IndexPath() = default;
    static Ref<IndexPath> forRow(int row, int section = 0);

    int section() const { return section_; }
    int row() const { return row_; }

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;

private:
    int section_ = 0;
    int row_ = 0;

    static void describe(ClassBuilder<IndexPath>& c);
};

}  // namespace pf
