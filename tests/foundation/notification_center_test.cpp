/*
 * Checks how a notification centre matches posts to registrations and calls them. A registration
 * may name a notification, a sender, both or neither, and what it leaves open matches anything.
 * Posting runs the matching actions before it returns, in the order they were registered, so the
 * tests read the journal straight afterwards. Several tests change the registrations from inside
 * an action or let an observer or sender die, because the centre holds neither of them.
 */
#include <gtest/gtest.h>

#include "tests/foundation/test_objects.h"

using namespace pf;

namespace {

struct NotificationCenterTest : ::testing::Test {
    NotificationCenter center;
    std::vector<std::string> journal;
    // The fixture holds both senders itself, since a registration does not keep its sender alive.
    Ref<Object> s1 = ArchNode::named("s1");
    Ref<Object> s2 = ArchNode::named("s2");

    // Registers `observer` with a C++ action that journals `tag`.
    void observe(Object* observer, const std::string& tag, const std::string& name, Object* sender) {
        // The tag is copied into the action because the action outlives this call.
        center.addObserver(observer, name, sender, [this, tag](Notification*) { journal.push_back(tag); });
    }
};

TEST_F(NotificationCenterTest, DeliversByNameAndSenderInRegistrationOrder) {
    auto a = Recorder::create("A", &journal), b = Recorder::create("B", &journal);
    auto c = Recorder::create("C", &journal), d = Recorder::create("D", &journal);
    observe(a, "A", "open", nullptr);
    observe(b, "B", "", s1);
    observe(c, "C", "open", s2);
    observe(d, "D", "", nullptr);
    struct Case {
        const char* name;
        Object* sender;
        const char* delivered;
    };
    // An empty name at registration means any name. So A wants "open" from anyone, B anything from
    // s1, C "open" from s2, and D everything. A post of "open" from s2 reaches A, C and D. A post
    // without a sender cannot match B or C, which ask for a particular one.
    const Case cases[] = {
        {"open", s1, "A B D"},
        {"open", s2, "A C D"},
        {"close", s1, "B D"},
        {"close", nullptr, "D"},
        {"open", nullptr, "A D"},
    };
    for (const Case& k : cases) {
        journal.clear();
        center.postNotification(k.name, k.sender);
        EXPECT_EQ(joined(journal), k.delivered) << k.name << " from " << (k.sender ? k.sender->description() : "none");
    }
}

TEST_F(NotificationCenterTest, RemovalByObserverNameAndSender) {
    struct Case {
        const char* name;
        bool withSender;  // s1, else none
        const char* left; // registrations still delivering for ("open", s1) and ("shut", s1)
    };
    const Case cases[] = {
        {"", false, ""},                     // everything of the observer
        {"open", false, "shut/s1"},          // every sender for that name
        {"open", true, "open/any shut/s1"},  // only the exact-sender one; any-sender stays
        {"", true, "open/any"},              // every name, only registrations for s1
        {"shut", true, "open/any open/s1"},
    };
    for (const Case& k : cases) {
        // A new centre for each case, since the removal under test would otherwise carry over.
        NotificationCenter fresh;
        std::vector<std::string> got;
        auto x = Recorder::create("X", &got);
        auto record = [&got](std::string tag) { return [&got, tag](Notification*) { got.push_back(tag); }; };
        fresh.addObserver(x, "open", nullptr, record("open/any"));
        fresh.addObserver(x, "open", s1, record("open/s1"));
        fresh.addObserver(x, "shut", s1, record("shut/s1"));
        // A null sender removes registrations whatever their sender; s1 removes those made for s1
        // alone. With "open" and s1, "open/s1" goes, while "open/any" stays and still delivers.
        fresh.removeObserver(x, k.name, k.withSender ? s1.get() : nullptr);
        fresh.postNotification("open", s1);
        fresh.postNotification("shut", s1);
        EXPECT_EQ(joined(got), k.left) << "remove name '" << k.name << "' sender " << k.withSender;
    }
}

TEST_F(NotificationCenterTest, ObserverThatRemovesAndReAddsItselfIsCalledOncePerPost) {
    auto a = Recorder::create("A", &journal);
    std::function<void(Notification*)> again;
    // The action refers to itself by reference so that each run can register it anew, which means
    // again has to outlive both posts.
    again = [&](Notification*) {
        journal.push_back("A");
        center.removeObserver(a);
        center.addObserver(a, "ping", nullptr, again);
    };
    center.addObserver(a, "ping", nullptr, again);
    center.postNotification("ping", nullptr);
    // If the registration added during the post were reached in the same post, it would add
    // another one each time and the post would not end.
    EXPECT_EQ(joined(journal), "A");
    center.postNotification("ping", nullptr);
    EXPECT_EQ(joined(journal), "A A");
}

TEST_F(NotificationCenterTest, ChangesDuringAPostTakeEffectAfterIt) {
    auto a = Recorder::create("A", &journal), b = Recorder::create("B", &journal);
    auto late = Recorder::create("late", &journal);
    center.addObserver(a, "ping", nullptr, [&](Notification*) {
        journal.push_back("A");
        center.removeObserver(b);  // registered after A: must not be reached in this post
        // An addition waits for the next post, while the removal above acts at once: B was due in
        // this post and is skipped.
        observe(late, "late", "ping", nullptr);
    });
    observe(b, "B", "ping", nullptr);
    center.postNotification("ping", nullptr);
    EXPECT_EQ(joined(journal), "A");
    journal.clear();
    center.removeObserver(a);
    center.postNotification("ping", nullptr);
    EXPECT_EQ(joined(journal), "late");
}

TEST_F(NotificationCenterTest, ObserversAndSendersAreNotRetained) {
    Weak<Recorder> gone;
    {
        auto a = Recorder::create("A", &journal);
        gone = a.get();
        // One observer is registered in both ways, with an action and with a selector, so neither
        // form may keep it alive.
        observe(a, "A", "ping", nullptr);
        center.addObserver(a, sel("note:"), "ping", nullptr);
    }
    EXPECT_FALSE(gone);  // the centre held it weakly
    center.postNotification("ping", nullptr);
    EXPECT_TRUE(journal.empty());

    auto b = Recorder::create("B", &journal);
    {
        Ref<Object> sender = ArchNode::named("short-lived");
        // The sender dies at the end of this block, while b and its registration remain.
        observe(b, "B", "ping", sender);
    }
    center.postNotification("ping", nullptr);  // a dead sender's registration is not "any sender"
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, SelectorObserverReceivesTheNotificationWithItsUserInfo) {
    auto a = Recorder::create("A", &journal);
    center.addObserver(a, sel("note:"), "kZuRoomChangedNotification", nullptr);
    // Strong references, so that both can still be examined after the post has returned and the
    // notification may be gone.
    Ref<Dictionary> seen;
    Ref<Object> seenObject;
    center.addObserver(a, "", nullptr, [&](Notification* n) {
        seen = n->userInfo();
        seenObject = n->object();
    });
    auto info = MutableDictionary::make();
    info->setObjectForKey(str("hall"), "room");
    center.postNotification("kZuRoomChangedNotification", s1, info);
    // The second observer does not journal, so this line comes from the selector call alone and
    // shows that it received the notification by name.
    EXPECT_EQ(joined(journal), "A:kZuRoomChangedNotification");
    ASSERT_TRUE(seen);
    EXPECT_EQ(as<String>(seen->objectForKey("room"))->str(), "hall");
    EXPECT_EQ(seenObject.get(), s1.get());
}

TEST_F(NotificationCenterTest, APostFromAnObserverIsDeliveredAtOnce) {
    auto a = Recorder::create("A", &journal), b = Recorder::create("B", &journal);
    center.addObserver(a, "first", nullptr, [&](Notification*) {
        journal.push_back("A<");
        center.postNotification("second", nullptr);
        journal.push_back(">A");
    });
    observe(b, "B", "second", nullptr);
    center.postNotification("first", nullptr);
    // B stands between the two marks of A, so the inner post finished before the outer action went
    // on. A queued post would give "A< >A B".
    EXPECT_EQ(joined(journal), "A< B >A");
}

TEST_F(NotificationCenterTest, AnObserverMustAnswerItsSelector) {
    auto a = Recorder::create("A", &journal);
    // The selector is checked when it is registered, so a mistake shows up here and not at some
    // later post.
    EXPECT_THROW(center.addObserver(a, sel("noSuchOperation:"), "ping", nullptr), Failure);
    EXPECT_THROW(center.addObserver(a, sel("fire"), "ping", nullptr), Failure);  // takes no notification
    EXPECT_THROW(center.addObserver(nullptr, sel("note:"), "ping", nullptr), Failure);
}

}  // namespace
