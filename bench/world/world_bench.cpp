// The round with a thousand active items, beside the way the round listed and ticked them before; and
// the game's delayed sends at volume.

#include <benchmark/benchmark.h>

#include <random>

#include "bench/side_by_side.h"
#include "tests/support/world_test.h"

#include "platform/foundation/foundation.h"
#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Follows the item's state aspect, as sprite and collision aspects follow the aspects they watch.
class BenchFollowerAspect : public ZuAspect {
    PF_OBJECT(BenchFollowerAspect, ZuAspect)
public:
    BenchFollowerAspect() = default;
    void tick(double) override {
        if (ifChangedFunc(item()->State(), stateSeen)) ++changesSeen;
    }
    double stateSeen = 0;
    int changesSeen = 0;
};

class BenchOtherFollowerAspect final : public BenchFollowerAspect {
    PF_OBJECT(BenchOtherFollowerAspect, BenchFollowerAspect)
public:
    BenchOtherFollowerAspect() = default;
};

class BenchReceiver final : public pf::Object {
    PF_OBJECT(BenchReceiver, pf::Object)
public:
    BenchReceiver() = default;
    int fired = 0;

private:
    static void describe(pf::ClassBuilder<BenchReceiver>& c) {
        c.fn("fire:", [](BenchReceiver& r, pf::Object*) { ++r.fired; });
    }
};

}  // namespace

PF_DEFINE_CLASS(BenchFollowerAspect)
PF_DEFINE_CLASS(BenchOtherFollowerAspect)
PF_DEFINE_CLASS(BenchReceiver)

namespace {

// The world's test game, with the benchmark's classes added to its registry.
struct BenchGame : TestGame {
    BenchGame() {
        installTestRegistry();
        static bool added = [] {
            for (pf::Class* cls : {&BenchFollowerAspect::staticClass(), &BenchOtherFollowerAspect::staticClass(),
                                   &BenchReceiver::staticClass()})
                pf::ClassRegistry::current().add(*cls);
            return true;
        }();
        (void)added;
        startGame();
    }
    ~BenchGame() { stopGame(); }
    void round(double step = 1.0 / 60) { refreshTwice(step); }
};

// A thousand items in view, each with five aspects: state, behaviour (with no idle behaviour, so nothing
// runs), rules and two that follow the state.
void addActiveItems(BenchGame& g, int count) {
    for (int i = 0; i < count; ++i) {
        auto item = pf::make<ZuItem>();
        item->initWithName("item" + std::to_string(i));
        g.game->itemsByName()->setObjectForKey(item, item->name());
        auto idle = pf::make<ZuItemState>();
        idle->init();
        idle->setName(pf::str("idle"));
        item->State()->addItemState(idle);
        item->Behavior();
        item->Rule();
        item->addOrCreateAspectOfClass(BenchFollowerAspect::staticClass());
        item->addOrCreateAspectOfClass(BenchOtherFollowerAspect::staticClass());
        g.context->visible->addObject(item);
    }
}

void BM_RoundWithActiveItems(benchmark::State& state) {
    BenchGame g;
    const int itemCount = static_cast<int>(state.range(0));
    addActiveItems(g, itemCount);
    g.round();  // every item joins the active set
    for (auto _ : state) g.round();
    state.counters["aspects per item"] = 5;
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_RoundWithActiveItems)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The active-set and tick steps as the round did them before: a new set each round, each item looked up
// in the other round's set, a checked cast per item, and the behaviour aspect looking the current state
// up by name although nothing runs. The rest of the round is left out, so the comparison flatters the
// earlier way.
void BM_EarlierRoundWithActiveItems(benchmark::State& state) {
    BenchGame g;
    const int itemCount = static_cast<int>(state.range(0));
    addActiveItems(g, itemCount);
    g.round();
    pf::Ref<pf::Set> previous = pf::Set::make();
    double now = g.game->currentTime();
    for (auto _ : state) {
        now += 1.0 / 30;
        pf::Ref<pf::Set> active = pf::Set::make();
        pf::perform(g.context, "addActiveItems:", {active});
        for (const pf::Ref<pf::Object>& o : *previous)
            if (!active->containsObject(o))
                if (auto* item = pf::as<ZuItem>(o.get())) item->didBecomeInactive();
        std::vector<pf::Ref<ZuItem>> items;
        for (const pf::Ref<pf::Object>& o : *active)
            if (auto* item = pf::as<ZuItem>(o.get())) items.emplace_back(item);
        for (const pf::Ref<ZuItem>& item : items)
            if (!previous->containsObject(item)) item->didBecomeActive();
        for (const pf::Ref<ZuItem>& item : items) {
            if (!item->Behavior()->activeBehavior()) {
                ZuStateAspect* states = item->State();
                benchmark::DoNotOptimize(pf::as<ZuItemState>(states->itemStates()->objectForKey(states->currentName())));
            }
            item->tick(now);
        }
        previous = active;
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_EarlierRoundWithActiveItems)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_DelayedSendsAtRandomTimes(benchmark::State& state) {
    BenchGame g;
    const int sends = static_cast<int>(state.range(0));
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> delay(0.0, 1.0);
    auto receiver = pf::make<BenchReceiver>();
    pf::Sel fire = pf::sel("fire:");
    for (auto _ : state) {
        for (int i = 0; i < sends; ++i) g.game->sendToReceiverSelectorWithObjectAfterDelay(receiver, fire, nullptr, delay(random));
        while (!g.game->pendingSends().empty()) g.round(0.05);  // rounds of 0.1 s of game time
    }
    if (receiver->fired != sends * static_cast<int>(state.iterations())) state.SkipWithError("a send was lost");
}
BENCHMARK(BM_DelayedSendsAtRandomTimes)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same round while the context's order changes every round, as when a walker passes others and the
// room sorts its items by depth again: each round two neighbours in a different place have swapped.
void BM_RoundWithItemsReordered(benchmark::State& state) {
    BenchGame g;
    const int itemCount = static_cast<int>(state.range(0));
    addActiveItems(g, itemCount);
    std::vector<pf::Ref<pf::Object>> inOrder(g.context->visible->begin(), g.context->visible->end());
    std::vector<pf::Ref<pf::Set>> orders;
    for (int swapAt : {itemCount / 2, itemCount / 4, itemCount * 3 / 4}) {
        std::vector<pf::Ref<pf::Object>> items = inOrder;
        std::swap(items[static_cast<std::size_t>(swapAt)], items[static_cast<std::size_t>(swapAt) + 1]);
        auto set = pf::Set::make();
        for (const auto& item : items) set->addObject(item);
        orders.push_back(set);
    }
    g.round();
    std::size_t next = 0;
    for (auto _ : state) {
        g.context->visible = orders[next++ % orders.size()];
        g.round();
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}
BENCHMARK(BM_RoundWithItemsReordered)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return zu_bench::runSideBySide(argc, argv,
                                   {{"BM_EarlierRoundWithActiveItems/1000", "BM_RoundWithActiveItems/1000"},
                                    {"BM_EarlierRoundWithActiveItems/1000", "BM_RoundWithItemsReordered/1000"}});
}
