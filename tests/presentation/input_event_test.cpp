// Input events: their fields, names and coding, and the chain of a drag's events.

#include "tests/presentation/presentation_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/presentation/input_event.h"

namespace {

// Stands in for the context an event belongs to.
class FakeContext final : public ZuCodingReflective {
    PF_OBJECT(FakeContext, ZuCodingReflective)
public:
    FakeContext() = default;
    int number = 0;

private:
    // The number is declared as a field so that it is saved, which lets a test recognise the
    // context after decoding.
    static void describe(pf::ClassBuilder<FakeContext>& c) { c.field("number", &FakeContext::number); }
};

PF_DEFINE_CLASS(FakeContext)

std::vector<std::string> keysOf(const pf::Class& cls) {
    // The order of the keys is kept, because the test compares it as well as the names.
    std::vector<std::string> keys;
    pf::Ref<pf::MutableArray> list = ZuCodingReflective::encodeKeysFor(cls);
    for (const auto& key : *list) keys.push_back(key->description());
    return keys;
}

// A null previous event starts a new chain.
pf::Ref<ZuDragEvent> dragStep(pf::Object* context, ZuDragEvent* previous, pf::Point point, int state) {
    auto event = pf::make<ZuDragEvent>();
    event->initWithContextPreviousDragEventPointState(context, previous, point, state);
    return event;
}

class InputEventTest : public PresentationTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it installs the registry that the fake class is then
        // added to. That registry outlives the single test, so the class is added to it again
        // before each one.
        PresentationTest::SetUp();
        pf::ClassRegistry::current().add(FakeContext::staticClass());
        context->number = 7;
    }
    // Made with the fixture, before SetUp runs, so each test has a context of its own.
    pf::Ref<FakeContext> context = pf::make<FakeContext>();
};

TEST_F(InputEventTest, EventsCodeTheirOwnFieldsFirstThenTheBaseFields) {
    EXPECT_EQ(keysOf(ZuClickEvent::staticClass()),
              (std::vector<std::string>{"point", "clickCount", "context", "performQuickly"}));
    EXPECT_EQ(keysOf(ZuDragEvent::staticClass()),
              (std::vector<std::string>{"previousDragEvent", "point", "state", "context", "performQuickly"}));
}

TEST_F(InputEventTest, AClickKnowsItsContextPointTapCountAndName) {
    pf::Ref<ZuClickEvent> click = ZuClickEvent::eventWithContextPointClickCount(context, {12, 34}, 2);
    EXPECT_EQ(click->context(), context.get());
    EXPECT_EQ(click->point(), (pf::Point{12, 34}));
    EXPECT_EQ(click->clickCount(), 2);
    EXPECT_FALSE(click->performQuickly());
    EXPECT_EQ(pf::perform(click, "notificationName")->description(), "kZuClickEvent");
    // Called by name, the point comes back boxed in a pf::Value and has to be unwrapped before
    // comparing.
    pf::Ref<pf::Object> point = pf::perform(click, "point");
    EXPECT_EQ(pf::as<pf::Value>(point.get())->pointValue(), (pf::Point{12, 34}));
}

TEST_F(InputEventTest, EachDragEventHoldsTheOnePostedBeforeItForTheSameTouch) {
    // The links run backwards only: each new event is given the one before it, and the first has
    // none.
    auto start = dragStep(context, nullptr, {1, 1}, ZuDragEvent::kMoving);
    auto move = dragStep(context, start, {5, 2}, ZuDragEvent::kMoving);
    auto end = dragStep(context, move, {9, 3}, ZuDragEvent::kEnded);
    EXPECT_EQ(start->previousDragEvent(), nullptr);
    EXPECT_EQ(move->previousDragEvent(), start.get());
    EXPECT_EQ(end->previousDragEvent(), move.get());
    EXPECT_EQ(end->state(), ZuDragEvent::kEnded);
    EXPECT_EQ(end->notificationName(), "kZuDragEvent");
    EXPECT_EQ(end->point(), (pf::Point{9, 3}));
}

TEST_F(InputEventTest, ASavedDragKeepsItsChainItsContextAndTheQuickFlag) {
    auto start = dragStep(context, nullptr, {1, 1}, ZuDragEvent::kMoving);
    auto move = dragStep(context, start, {5, 2}, ZuDragEvent::kMoving);
    auto cancel = dragStep(context, move, {9, 3}, ZuDragEvent::kCancelled);
    // Only the middle event is flagged, so the checks below notice a flag that is lost or lands on
    // another event.
    move->setPerformQuickly(true);
    // Only the last event is passed to the encoder; the other two must be reached through its
    // chain. The decoded reference has to stay in scope, since the pointers taken from it below
    // own nothing.
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(cancel));
    auto* last = pf::as<ZuDragEvent>(decoded.get());
    ASSERT_NE(last, nullptr);
    ZuDragEvent* middle = last->previousDragEvent();
    ASSERT_NE(middle, nullptr);
    ZuDragEvent* first = middle->previousDragEvent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->previousDragEvent(), nullptr);
    EXPECT_EQ(last->point(), (pf::Point{9, 3}));
    EXPECT_EQ(last->state(), ZuDragEvent::kCancelled);
    EXPECT_EQ(middle->point(), (pf::Point{5, 2}));
    EXPECT_TRUE(middle->performQuickly());
    EXPECT_FALSE(last->performQuickly());
    auto* savedContext = pf::as<FakeContext>(last->context());
    ASSERT_NE(savedContext, nullptr);
    EXPECT_EQ(savedContext->number, 7);
    // Compares pointers, not contents: three events shared one context, and decoding must not give
    // each its own copy.
    EXPECT_EQ(first->context(), savedContext) << "one context for the whole chain";

    pf::Ref<pf::Object> click = ZuDecode(ZuEncode(ZuClickEvent::eventWithContextPointClickCount(context, {3, 4}, 3)));
    auto* savedClick = pf::as<ZuClickEvent>(click.get());
    ASSERT_NE(savedClick, nullptr);
    EXPECT_EQ(savedClick->point(), (pf::Point{3, 4}));
    EXPECT_EQ(savedClick->clickCount(), 3);
}

TEST_F(InputEventTest, ReleasingTheLatestEventOfALongDragReleasesTheWholeChain) {
    // Long enough that letting go of the events one inside the other would exhaust the stack.
    constexpr int kSteps = 300000;
    auto first = dragStep(context, nullptr, {0, 0}, ZuDragEvent::kMoving);
    // Weak references watch the events without keeping them alive, so the checks see only what the
    // chain itself holds.
    pf::Weak<ZuDragEvent> firstSeen(first);
    pf::Weak<ZuDragEvent> keptSeen;
    pf::Ref<ZuDragEvent> kept;
    pf::Ref<ZuDragEvent> latest = first;
    // From here the first event is held only by the local that becomes the chain's newest event,
    // and then by the chain.
    first = nullptr;
    for (int i = 1; i < kSteps; ++i) {
        latest = dragStep(context, latest, {float(i), 0}, ZuDragEvent::kMoving);
        if (i == 10) keptSeen = latest.get();
    }
    // Locked while the chain is still whole; after the next line it would be too late, as nothing
    // else would hold event 10.
    kept = keptSeen.lock();
    // Lets go of events 11 to 299999, while event 10 and those before it stay.
    latest = nullptr;
    ASSERT_NE(kept, nullptr) << "an event held elsewhere stays";
    EXPECT_NE(firstSeen.get(), nullptr) << "and so does the chain before it";
    int length = 0;
    for (ZuDragEvent* e = kept; e; e = e->previousDragEvent()) ++length;
    // Events 0 to 10 are left, which makes 11.
    EXPECT_EQ(length, 11);
    // The last owner goes, and the rest of the chain with it.
    kept = nullptr;
    EXPECT_EQ(firstSeen.get(), nullptr);
}

TEST_F(InputEventTest, ABareInputEventHasNoPointAndNoName) {
    auto event = pf::make<ZuInputEvent>();
    event->initWithContext(context);
    // A bare event can be set up with a context, but its point and name are left to the kinds
    // derived from it, so asking for either must fail.
    EXPECT_NE(failureOf([&] { event->point(); }).find("Abstract Method"), std::string::npos);
    EXPECT_NE(failureOf([&] { pf::perform(event, "notificationName"); }).find("Abstract Method"), std::string::npos);
}

}  // namespace
