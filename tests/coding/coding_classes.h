#pragma once
// Small persistent classes for the coding tests.

#include "zuvalo/foundation/coder_extensions.h"
#include "zuvalo/foundation/coding_reflective.h"

class KeyWalkBase : public ZuCodingReflective {
    PF_OBJECT(KeyWalkBase, ZuCodingReflective)
public:
    KeyWalkBase() = default;
    int c_ = 0;

private:
    static void describe(pf::ClassBuilder<KeyWalkBase>& c) { c.field("c", &KeyWalkBase::c_); }
};

class KeyWalkLeaf : public KeyWalkBase {
    PF_OBJECT(KeyWalkLeaf, KeyWalkBase)
public:
    KeyWalkLeaf() = default;
    int a_ = 0;
    int b_ = 0;

private:
    static void describe(pf::ClassBuilder<KeyWalkLeaf>& c) { c.field("a", &KeyWalkLeaf::a_).field("b", &KeyWalkLeaf::b_); }
};

// One field of each kind a persistent class declares, with a transient field dropped from the
// encode list and "cached" fields.
class CodingThing : public KeyWalkBase {
    PF_OBJECT(CodingThing, KeyWalkBase)
public:
    CodingThing() = default;
    // What a new object gets; a decoded one never runs it.
    void init();
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    pf::Point point() const { return point_; }
    void setPoint(pf::Point p) {
        point_ = p;
        ++pointSets;
    }
    void awakeFromCoder() override { ++awakenings; }

    int a_ = 0;
    pf::Ref<pf::String> b_;
    pf::Ref<pf::Object> cachedLook_;
    int cachedCount_ = 0;
    pf::Point point_;
    pf::Ref<CodingThing> item_;
    pf::Ref<pf::Object> anything_;
    pf::Weak<CodingThing> parent_;
    pf::Ref<pf::Object> transient_;
    float scale_ = 0;
    double time_ = 0;
    bool flag_ = false;
    pf::Rect frame_;
    pf::Size extent_;

    int pointSets = 0;
    int awakenings = 0;

private:
    static void describe(pf::ClassBuilder<CodingThing>& c);
};

// Overrides the key list again, on top of its superclass's override.
class CodingLeaf : public CodingThing {
    PF_OBJECT(CodingLeaf, CodingThing)
public:
    CodingLeaf() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

private:
    static void describe(pf::ClassBuilder<CodingLeaf>& c) {
        c.classOp("adjustEncodeKeyList:", &CodingLeaf::adjustEncodeKeyList);
    }
};

// Codes its layer transform through the coder extension, beside its reflective keys.
class CodingSprite : public ZuCodingReflective {
    PF_OBJECT(CodingSprite, ZuCodingReflective)
public:
    CodingSprite() = default;
    static void adjustEncodeKeyList(const pf::Class&, pf::MutableArray* keys) { keys->removeObject(pf::str("layerTransform")); }
    void encodeWithCoder(pf::Coder& coder) const override {
        ZuCodingReflective::encodeWithCoder(coder);
        ZuEncodeCATransform3D(coder, layerTransform_, "layerTransform");
    }
    void initWithCoder(pf::Coder& coder) override {
        ZuCodingReflective::initWithCoder(coder);
        layerTransform_ = ZuDecodeCATransform3D(coder, "layerTransform");
    }

    int frameIndex_ = 0;
    pf::Transform3D layerTransform_;

private:
    static void describe(pf::ClassBuilder<CodingSprite>& c) {
        c.field("frameIndex", &CodingSprite::frameIndex_)
            .field("layerTransform", &CodingSprite::layerTransform_)
            .classOp("adjustEncodeKeyList:", &CodingSprite::adjustEncodeKeyList);
    }
};

// A registry with the runtime's classes, the coding classes and the test classes, installed.
pf::ClassRegistry& installCodingRegistry();
