/*
 * Delivers named messages synchronously to the observers registered for them. Both addObserver
 * forms end in add, which appends one shared Registration to registrations_; post walks a copy of
 * that list and either calls the stored action or sends the selector. The list and its copies
 * share the Registration objects, so the removed flag carries a removal into a post already under
 * way. Registrations whose observer or particular sender has died are dropped lazily, after a post
 * that came across one.
 */
#include "platform/foundation/notification_center.h"

#include <algorithm>

#include "platform/runtime/builder.h"
#include "platform/runtime/coder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"

namespace pf {

PF_DEFINE_CLASS(Notification)

void Notification::describe(ClassBuilder<Notification>& c) {
    c.fn("name", [](const Notification& n) { return n.name(); })
        .fn("object", [](const Notification& n) { return n.object(); })
        .fn("userInfo", [](const Notification& n) { return n.userInfo(); });
}

Ref<Notification> Notification::create(std::string name, Object* object, Dictionary* userInfo) {
    auto n = make<Notification>();
    n->name_ = std::move(name);
    n->object_ = object;
    n->userInfo_ = userInfo;
    return n;
}

void Notification::encodeWithCoder(Coder& coder) const {
    coder.encodeObject(str(name_), "name");
    coder.encodeObject(object_, "object");
    coder.encodeObject(userInfo_, "userInfo");
}

// The keys must stay those of encodeWithCoder. Only the name is required; a missing object or user
// info leaves that field null.
void Notification::initWithCoder(Coder& coder) {
    Ref<Object> name = coder.decodeObject("name");
    auto* text = as<String>(name.get());
    ZU_ASSERT(text, "a saved notification has no name");
    name_ = text->str();
    object_ = coder.decodeObject("object");
    Ref<Object> info = coder.decodeObject("userInfo");
    // name_ is already set at this point, so the message can tell which notification is at fault.
    ZU_ASSERT(!info || as<Dictionary>(info.get()), "the user info of notification %s is not a dictionary", name_);
    userInfo_ = as<Dictionary>(info.get());
}

std::string Notification::description() const {
    return format("<Notification %s object=%@ userInfo=%@>", name_, object_, userInfo_);
}

struct NotificationCenter::Registration {
    Weak<Object> observer;
    std::string name;           // empty: any name
    // Kept apart from sender because a weak sender that has died also reads as null; without the
    // flag, its registration would look like one for every sender.
    bool anySender;
    Weak<Object> sender;        // when !anySender
    Sel selector;               // or, for C++ callers, action
    std::function<void(Notification*)> action;
    bool removed = false;

    bool observerIsDead() const { return !observer; }
    bool senderIsDead() const { return !anySender && !sender; }
    // For a particular sender this compares plain pointers, so a dead sender would equal the null
    // object of a notification posted without one. post therefore tests senderIsDead first.
    bool matches(const Notification& n) const {
        if (!name.empty() && name != n.name()) return false;
        return anySender || sender.get() == n.object();
    }
};

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static auto* center = new NotificationCenter();  // lives as long as the program
    return *center;
}

void NotificationCenter::addObserver(Object* observer, Sel selector, const std::string& name, Object* sender) {
    ZU_ASSERT(observer, "no observer given for notification %s", name);
    // post passes exactly one argument, so an unsuitable selector is refused at registration
    // instead of failing at delivery.
    ZU_ASSERT(selector.argumentCount() == 1 && respondsToSelector(observer, selector),
              "%s does not answer %s, which must take the notification", observer->objClass().name(),
              selector.isNull() ? std::string("(no selector)") : selector.name());
    add(observer, name, sender, selector, nullptr);
}

void NotificationCenter::addObserver(Object* observer, const std::string& name, Object* sender,
                                     std::function<void(Notification*)> action) {
    ZU_ASSERT(observer, "no observer given for notification %s", name);
    ZU_ASSERT(action, "no action given for notification %s", name);
    add(observer, name, sender, Sel(), std::move(action));
}

// Duplicates are not looked for: registering twice means two deliveries, and one matching
// removeObserver takes both away.
void NotificationCenter::add(Object* observer, const std::string& name, Object* sender, Sel selector,
                             std::function<void(Notification*)> action) {
    auto r = std::make_shared<Registration>();
    r->observer = observer;
    r->name = name;
    r->anySender = sender == nullptr;
    r->sender = sender;
    r->selector = selector;
    r->action = std::move(action);
    registrations_.push_back(std::move(r));
}

void NotificationCenter::removeObserver(Object* observer) { removeObserver(observer, "", nullptr); }

void NotificationCenter::removeObserver(Object* observer, const std::string& name, Object* sender) {
    // A null observer would otherwise match the registrations whose own observer has died.
    if (!observer) return;
    std::erase_if(registrations_, [&](const std::shared_ptr<Registration>& r) {
        // The stored name must equal a given one, so removing "saved" leaves a registration made
        // for any name, whose stored name is empty.
        bool match = r->observer.get() == observer && (name.empty() || r->name == name) &&
                     (!sender || (!r->anySender && r->sender.get() == sender));
        if (match) r->removed = true;  // a post in progress holds it and must skip it
        return match;
    });
}

void NotificationCenter::postNotification(const std::string& name, Object* object, Dictionary* userInfo) {
    post(Notification::create(name, object, userInfo));
}

void NotificationCenter::post(Notification* notification) {
    ZU_ASSERT(notification, "no notification to post");
    Ref<Notification> keep(notification);
    // Copies the pointers, not the registrations: additions cannot disturb the loop, yet a removed
    // flag set by an observer is still seen.
    const auto snapshot = registrations_;
    bool sawDead = false;
    for (const auto& r : snapshot) {
        if (r->removed) continue;
        Ref<Object> observer = r->observer.lock();  // alive for the length of its call
        if (!observer || r->senderIsDead()) {
            sawDead = true;
            continue;
        }
        if (!r->matches(*notification)) continue;
        if (r->action) {
            r->action(notification);
        } else {
            Object* args[] = {notification};
            perform(observer, r->selector, Args(args));
        }
    }
    // Waits until the loop is done and scans the list only if something dead was met.
    if (sawDead) pruneDead();
}

void NotificationCenter::pruneDead() {
    std::erase_if(registrations_, [](const std::shared_ptr<Registration>& r) {
        bool dead = r->observerIsDead() || r->senderIsDead();
        // A post further up the call stack may still hold this registration in its snapshot.
        if (dead) r->removed = true;
        return dead;
    });
}

}  // namespace pf
