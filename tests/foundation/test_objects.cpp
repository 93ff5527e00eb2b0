/*
 * Implements the test objects and the registry that lists them. Recorders turn each operation
 * received into a journal entry and then run an optional hook, while the archivable classes write
 * their state under string keys and read it back under the same keys. Tests reach the recorder's
 * methods by the operation names registered in its describe.
 */
#include "tests/foundation/test_objects.h"

PF_DEFINE_CLASS(Recorder)
PF_DEFINE_CLASS(ArchNode)
PF_DEFINE_CLASS(ArchSwap)
PF_DEFINE_CLASS(PointBox)

using namespace pf;

// The journal is borrowed, so it must outlive every call on the recorder.
Ref<Recorder> Recorder::create(std::string tag, std::vector<std::string>* journal) {
    auto r = make<Recorder>();
    r->tag_ = std::move(tag);
    r->journal_ = journal;
    return r;
}

void Recorder::note(Notification* n) { journal_->push_back(tag_ + ":" + n->name()); }

void Recorder::fire() {
    // The entry goes in before the hook runs, so whatever the hook journals comes after it.
    journal_->push_back(tag_);
    if (onFire) onFire();
}

void Recorder::fireWith(Object* argument) {
    journal_->push_back(tag_ + "(" + (argument ? argument->description() : "none") + ")");
    if (onFire) onFire();
}

void Recorder::describe(ClassBuilder<Recorder>& c) {
    c.op("note:", &Recorder::note)
        .op("fire", &Recorder::fire)
        .op("fireWith:", &Recorder::fireWith);
}

Ref<ArchNode> ArchNode::named(std::string name) {
    auto n = make<ArchNode>();
    n->name = std::move(name);
    return n;
}

void ArchNode::describe(ClassBuilder<ArchNode>& c) { c.field("next", &ArchNode::next).field("back", &ArchNode::back); }

void ArchNode::encodeWithCoder(Coder& coder) const {
    coder.encodeObject(str(name), "name");
    coder.encodeObject(next, "next");
    // The weak link is written through a plain pointer, which is null once its target is gone.
    coder.encodeObject(back.get(), "back");
    coder.encodeInt(count, "count");
}

void ArchNode::initWithCoder(Coder& coder) {
    Ref<Object> n = coder.decodeObject("name");
    // A missing name, or one that is not a string, becomes the empty string.
    name = as<String>(n.get()) ? as<String>(n.get())->str() : "";
    next = coder.decodeObject("next");
    // Only a weak link is kept here, so something else must own the decoded object for it to last.
    back = coder.decodeObject("back").get();
    count = coder.decodeInt("count");
}

void ArchSwap::initWithCoder(Coder& coder) {
    Ref<Object> l = coder.decodeObject("label");
    label = as<String>(l.get()) ? as<String>(l.get())->str() : "";
}

Ref<Object> ArchSwap::awakeAfterUsingCoder(Coder&) { return str("swapped " + label); }

ClassRegistry& testRegistry() {
    // Built on the first call and never deleted, so it stays usable while other static objects are
    // being destroyed.
    static ClassRegistry* r = [] {
        auto* registry = new ClassRegistry();
        registerClasses(*registry);
        registerFoundationClasses(*registry);
        for (Class* c : {&ArchNode::staticClass(), &ArchSwap::staticClass(), &PointBox::staticClass()})
            registry->add(*c);
        registry->add(Recorder::staticClass(), false);
        return registry;
    }();
    return *r;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}
