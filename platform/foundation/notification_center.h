#pragma once
// Synchronous notifications by name. Observers and senders are held weakly: a dead observer is
// skipped and pruned, a registration for a sender that has died matches nothing.
//
// A post delivers to the registrations that exist when it starts, in registration order, so an
// observer that adds or removes observers (itself included) while being notified neither loops
// nor reaches a removed observer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/dictionary.h"
#include "platform/runtime/selector.h"

namespace pf {

class Notification final : public Object {
    PF_OBJECT(Notification, Object)
public:
    Notification() = default;
    static Ref<Notification> create(std::string name, Object* object, Dictionary* userInfo = nullptr);

    const std::string& name() const { return name_; }
    Object* object() const { return object_.get(); }
    Dictionary* userInfo() const { return userInfo_.get(); }
    std::string description() const override;

    // A notification waiting in a game's queue or round counter is saved with the game.
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(Coder& coder) const override;
    void initWithCoder(Coder& coder) override;

private:
    std::string name_;
    Ref<Object> object_;
    Ref<Dictionary> userInfo_;
    static void describe(ClassBuilder<Notification>& c);
};

class NotificationCenter {
public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static NotificationCenter& defaultCenter();

    // The observer is sent `selector` with the notification as its one argument. An empty name
    // matches every name; no sender matches every sender.
    void addObserver(Object* observer, Sel selector, const std::string& name, Object* sender);
    // For C++ callers; the registration still belongs to (and is removed with) the observer.
    void addObserver(Object* observer, const std::string& name, Object* sender,
                     std::function<void(Notification*)> action);

    // Every registration of the observer.
    void removeObserver(Object* observer);
    // The observer's registrations for the name (empty: any name) and the sender. With a sender,
    // only registrations made for that very sender go; those for any sender stay.
    void removeObserver(Object* observer, const std::string& name, Object* sender);

    void postNotification(const std::string& name, Object* object, Dictionary* userInfo = nullptr);
    void post(Notification* notification);

private:
    struct Registration;
    void add(Object* observer, const std::string& name, Object* sender, Sel selector,
             std::function<void(Notification*)> action);
    void pruneDead();
    std::vector<std::shared_ptr<Registration>> registrations_;
};

}  // namespace pf
