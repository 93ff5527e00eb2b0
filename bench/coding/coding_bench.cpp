// Archive encode and decode of 10,000 small reflective objects, and the parts that make them up,
// each beside the earlier archiver and unarchiver (tests/support/earlier_archive.h) on the same
// objects. Targets: a round trip of 10,000 objects holding a point each within 40 ms.
#include <benchmark/benchmark.h>

#include <type_traits>

#include "tests/support/earlier_archive.h"
#include "bench/side_by_side.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace {

constexpr int kObjects = 10000;

// A small persistent object: a name, two numbers and a back link to the piece before it.
class BenchPiece : public ZuCodingReflective {
    PF_OBJECT(BenchPiece, ZuCodingReflective)
public:
    BenchPiece() = default;
    pf::Ref<pf::String> name_;
    int count_ = 0;
    float weight_ = 0;
    pf::Weak<BenchPiece> previous_;

private:
    static void describe(pf::ClassBuilder<BenchPiece>& c) {
        c.field("name", &BenchPiece::name_)
            .field("count", &BenchPiece::count_)
            .field("weight", &BenchPiece::weight_)
            .field("previous", &BenchPiece::previous_);
    }
};

// The same with a point, which the archive stores as a wrapper object of its own.
class BenchPlacedPiece final : public BenchPiece {
    PF_OBJECT(BenchPlacedPiece, BenchPiece)
public:
    BenchPlacedPiece() = default;
    pf::Point point_;

private:
    static void describe(pf::ClassBuilder<BenchPlacedPiece>& c) { c.field("point", &BenchPlacedPiece::point_); }
};

PF_DEFINE_CLASS(BenchPiece)
PF_DEFINE_CLASS(BenchPlacedPiece)

pf::ClassRegistry& installRegistry() {
    static pf::ClassRegistry* r = [] {
        auto* registry = new pf::ClassRegistry();
        pf::registerClasses(*registry);
        zuRegisterCodingClasses(*registry);
        registry->add(BenchPiece::staticClass());
        registry->add(BenchPlacedPiece::staticClass());
        return registry;
    }();
    pf::ClassRegistry::install(r);
    return *r;
}

// 10,000 pieces in a list, each linked back to the one before it.
template <class Piece>
pf::Ref<pf::MutableArray> pieces() {
    installRegistry();
    auto list = pf::MutableArray::make();
    BenchPiece* previous = nullptr;
    for (int i = 0; i < kObjects; ++i) {
        auto p = pf::make<Piece>();
        p->name_ = pf::str("piece");
        p->count_ = i;
        p->weight_ = 0.25f * static_cast<float>(i % 8);
        p->previous_ = previous;
        if constexpr (std::is_same_v<Piece, BenchPlacedPiece>)
            p->point_ = {static_cast<float>(i % 640), static_cast<float>(i % 480)};
        previous = p.get();
        list->addObject(p);
    }
    return list;
}

// The archive functions as they were, over the earlier archiver and unarchiver.
pf::Ref<pf::Data> earlierEncode(pf::Object* root) {
    auto delegate = pf::make<ZuCoderDelegate>();
    return pf::Data::withBytes(earlier::KeyedArchiver::archivedData(root, delegate.get()));
}

pf::Ref<pf::Object> earlierDecode(pf::Data* data) {
    std::string error;
    return earlier::KeyedUnarchiver::unarchive(data->bytes(), pf::ClassRegistry::current(), &error);
}

struct Earlier {
    static pf::Ref<pf::Data> encode(pf::Object* root) { return earlierEncode(root); }
    static pf::Ref<pf::Object> decode(pf::Data* data) { return earlierDecode(data); }
};
struct Current {
    static pf::Ref<pf::Data> encode(pf::Object* root) { return ZuEncode(root); }
    static pf::Ref<pf::Object> decode(pf::Data* data) { return ZuDecode(data); }
};

template <class Way, class Piece>
void Encode(benchmark::State& state) {
    auto root = pieces<Piece>();
    for (auto _ : state) benchmark::DoNotOptimize(Way::encode(root));
}

template <class Way, class Piece>
void Decode(benchmark::State& state) {
    pf::Ref<pf::Data> data = ZuEncode(pieces<Piece>());
    for (auto _ : state) benchmark::DoNotOptimize(Way::decode(data));
    state.counters["bytes"] = static_cast<double>(data->length());
}

template <class Way, class Piece>
void RoundTrip(benchmark::State& state) {
    auto root = pieces<Piece>();
    for (auto _ : state) benchmark::DoNotOptimize(Way::decode(Way::encode(root)));
}

BENCHMARK(Encode<Earlier, BenchPiece>)->Name("EarlierEncode")->Unit(benchmark::kMillisecond);
BENCHMARK(Encode<Current, BenchPiece>)->Name("Encode")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode<Earlier, BenchPiece>)->Name("EarlierDecode")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode<Current, BenchPiece>)->Name("Decode")->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip<Earlier, BenchPiece>)->Name("EarlierRoundTrip")->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip<Current, BenchPiece>)->Name("RoundTrip")->Unit(benchmark::kMillisecond);
// Twice the archive objects: each point is stored as a wrapper object of its own.
BENCHMARK(Encode<Earlier, BenchPlacedPiece>)->Name("EarlierEncodeWithPoints")->Unit(benchmark::kMillisecond);
BENCHMARK(Encode<Current, BenchPlacedPiece>)->Name("EncodeWithPoints")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode<Earlier, BenchPlacedPiece>)->Name("EarlierDecodeWithPoints")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode<Current, BenchPlacedPiece>)->Name("DecodeWithPoints")->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip<Earlier, BenchPlacedPiece>)->Name("EarlierRoundTripWithPoints")->Unit(benchmark::kMillisecond);
BENCHMARK(RoundTrip<Current, BenchPlacedPiece>)->Name("RoundTripWithPoints")->Unit(benchmark::kMillisecond);

// A part of every object's coding: the key list it builds.
void PartKeyLists(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kObjects; ++i)
            benchmark::DoNotOptimize(ZuCodingReflective::encodeKeysFor(BenchPiece::staticClass()));
}
BENCHMARK(PartKeyLists)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<zu_bench::Pair> pairs;
    for (const char* name : {"Encode", "Decode", "RoundTrip", "EncodeWithPoints", "DecodeWithPoints",
                             "RoundTripWithPoints"})
        pairs.push_back({std::string("Earlier") + name, name});
    return zu_bench::runSideBySide(argc, argv, pairs);
}
