/*
 * Provides a base class and a subclass with one example of each kind of member the runtime tests
 * need: strong, weak, scalar and struct fields, a setter, a computed value and a class operation.
 * Each class lists its members in describe, and the tests reach them by those names. Fields are
 * public so that tests can compare them directly with what came through the runtime.
 */
#pragma once
// Small classes for the runtime tests.

#include "platform/runtime/runtime.h"

class TestShape : public pf::Object {
    PF_OBJECT(TestShape, pf::Object)
public:
    TestShape() = default;
    pf::Point origin() const { return origin_; }
    void setOrigin(pf::Point p) {
        origin_ = p;
        // The count lets a test tell a call of the setter from a direct write to the field.
        ++setterCalls;
    }
    int sides() const { return sides_; }
    float area() const { return static_cast<float>(sides_) * 2.5f; }  // computed key
    double scaled(double factor, bool twice) const { return sides_ * factor * (twice ? 2 : 1); }
    int setterCalls = 0;

    pf::Ref<pf::String> label_;
    pf::Ref<pf::Object> anything_;
    pf::Weak<TestShape> partner_;
    int sides_ = 0;
    float weight_ = 0;
    pf::Point origin_;
    pf::Ref<pf::Object> cachedThing_;

private:
    static void describe(pf::ClassBuilder<TestShape>& c) {
        // Keep this order and these names in step with the class test that lists them.
        c.field("label", &TestShape::label_)
            .field("anything", &TestShape::anything_)
            .field("partner", &TestShape::partner_)
            .field("sides", &TestShape::sides_)
            .field("weight", &TestShape::weight_)
            .field("origin", &TestShape::origin_)
            .field("cachedThing", &TestShape::cachedThing_)
            .op("origin", &TestShape::origin)
            .op("setOrigin:", &TestShape::setOrigin)
            .op("area", &TestShape::area)
            .op("scaled:twice:", &TestShape::scaled)
            .classOp("shapeKind", [](const pf::Class& cls) { return cls.name(); });
    }
};

class TestSquare : public TestShape {
    PF_OBJECT(TestSquare, TestShape)
public:
    TestSquare() = default;
    bool filled_ = false;

private:
    static void describe(pf::ClassBuilder<TestSquare>& c) { c.field("filled", &TestSquare::filled_); }
};
