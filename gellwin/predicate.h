#pragma once
// The predicate subset: comparisons ==, !=, <, <=, >, >=, BEGINSWITH, ENDSWITH, CONTAINS between key
// paths (SELF is the object itself), 'string' or "string" and number literals, %@ (a value) and %K (a
// key path) arguments; AND, OR, NOT and parentheses. Anything else fails, naming the format and place,
// and so does a format nested deeper than kMaxDepth levels (parentheses, NOTs, or a chain of ANDs and ORs).

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/class.h"

class GwPredicate final : public pf::Object {
    PF_OBJECT(GwPredicate, pf::Object)
public:
    static constexpr int kMaxDepth = 100;

    GwPredicate() = default;
    // Parses the format once, taking the arguments that its %@ and %K ask for, in order.
    static pf::Ref<GwPredicate> predicateWithFormat(std::string_view format, pf::Args args = {});

    // Keywords ignore case. == and != compare with isEqual: (none equals only none); the orderings
    // hold between two numbers or two strings; the string tests between two strings; any other
    // pairing is false.
    bool evaluateWithObject(const pf::Object* object) const;

    std::string description() const override { return format_; }

    struct Node;

private:
    std::string format_;
    std::shared_ptr<const Node> root_;
    static void describe(pf::ClassBuilder<GwPredicate>& c);
};
