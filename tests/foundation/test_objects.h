#pragma once
// Small classes for the foundation tests, and journals as text.

#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "platform/runtime/runtime.h"

// The entries separated by spaces.
std::string joined(const std::vector<std::string>& v);

// Appends "<tag>" (or "<tag>:<notification name>") to a shared journal for each operation it receives.
class Recorder : public pf::Object {
    PF_OBJECT(Recorder, pf::Object)
public:
    Recorder() = default;
    static pf::Ref<Recorder> create(std::string tag, std::vector<std::string>* journal);

    void note(pf::Notification* n);
    void fire();
    void fireWith(pf::Object* argument);
    std::function<void()> onFire;  // extra work done inside fire, after journaling

    std::string tag_;
    std::vector<std::string>* journal_ = nullptr;

private:
    static void describe(pf::ClassBuilder<Recorder>& c);
};

// A hand-coded archivable node: a name, a strong and a weak link (both declared as fields), and a count.
class ArchNode : public pf::Object {
    PF_OBJECT(ArchNode, pf::Object)
public:
    ArchNode() { ++alive(); }
    ~ArchNode() override { --alive(); }
    static pf::Ref<ArchNode> named(std::string name);
    // How many nodes exist.
    static int& alive() {
        static int count = 0;
        return count;
    }

    std::string name;
    pf::Ref<pf::Object> next;
    pf::Weak<pf::Object> back;
    long long count = 0;

    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

private:
    static void describe(pf::ClassBuilder<ArchNode>& c);
};

// Decodes as the plain string of its label: its awakeAfterUsingCoder answers another object.
class ArchSwap : public pf::Object {
    PF_OBJECT(ArchSwap, pf::Object)
public:
    ArchSwap() = default;
    std::string label;
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override { coder.encodeObject(pf::str(label), "label"); }
    void initWithCoder(pf::Coder& coder) override;
    pf::Ref<pf::Object> awakeAfterUsingCoder(pf::Coder& coder) override;
};

// A codable box for a point, which a test delegate puts in place of point values.
class PointBox : public pf::Object {
    PF_OBJECT(PointBox, pf::Object)
public:
    PointBox() = default;
    pf::Point point;
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override { coder.encodePoint(point, "value"); }
    void initWithCoder(pf::Coder& coder) override { point = coder.decodePoint("value"); }
};

// A registry with the runtime's classes and the test classes above.
pf::ClassRegistry& testRegistry();
