/*
 * Covers the object model underneath the runtime: weak references, class descriptions, the class
 * registry and calls by selector. The tests use TestShape and its subclass TestSquare, whose
 * describe functions supply the fields and operations looked up here. Calls through perform take
 * boxed arguments and hand back boxed results, so results are unboxed with as before they are
 * compared.
 */
#include <gtest/gtest.h>

#include "tests/runtime/test_classes.h"

using namespace pf;

TEST(Object, WeakReferenceReadsNullOnceTargetIsGone) {
    Weak<TestShape> weak;
    {
        auto shape = make<TestShape>();
        weak = shape.get();
        Weak<TestShape> copy = weak;
        EXPECT_EQ(copy.get(), shape.get());
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak);
}

// A destructor may reach back through a weak link to the object being destroyed; a strong
// reference taken then would free it a second time.
TEST(Object, AWeakReferenceLockedWhileItsTargetIsBeingDestroyedGivesNothing) {
    struct SelfWatchingShape : TestShape {
        Weak<TestShape> self;
        bool* lockedInDestructor = nullptr;
        // At this point the strong count has already run out, so lock must give null instead of
        // bringing the object back. The result goes through a pointer to a variable outside, since
        // the shape itself will be gone when it is checked.
        ~SelfWatchingShape() override { *lockedInDestructor = self.lock() != nullptr; }
    };
    // Starts as true so that the final check passes just when the destructor has run and found the
    // lock empty.
    bool locked = true;
    {
        Ref<SelfWatchingShape> shape(new SelfWatchingShape());
        shape->self = shape.get();
        shape->lockedInDestructor = &locked;
        EXPECT_EQ(shape->self.lock().get(), shape.get());
    }
    EXPECT_FALSE(locked);
}

TEST(Object, WeakFieldDoesNotKeepItsTargetAlive) {
    auto a = make<TestShape>();
    {
        auto b = make<TestShape>();
        setValueForKey(a, b, "partner");
        EXPECT_EQ(valueForKey(a, "partner").get(), b.get());
    }
    EXPECT_EQ(valueForKey(a, "partner").get(), nullptr);
}

TEST(Class, OwnFieldsInDeclarationOrderWithTypeCodes) {
    std::vector<std::pair<std::string, std::string>> got;
    // The order matters: the list must match the order of the field calls in TestShape's describe,
    // and the names are the keys given there, without the trailing underscore.
    for (const Field& f : TestShape::staticClass().fields()) got.emplace_back(f.name, f.typeCode);
    std::vector<std::pair<std::string, std::string>> want = {
        {"label", "@\"String\""}, {"anything", "@"},  {"partner", "@\"TestShape\""},
        {"sides", "i"},           {"weight", "f"},    {"origin", "{CGPoint=ff}"},
        {"cachedThing", "@"}};
    EXPECT_EQ(got, want);
    // Inherited fields are not repeated in the subclass; they are reached through superclass.
    ASSERT_EQ(TestSquare::staticClass().fields().size(), 1u);
    EXPECT_EQ(TestSquare::staticClass().superclass(), &TestShape::staticClass());
}

TEST(Class, AllocZeroesAndKindTests) {
    Ref<Object> o = TestSquare::staticClass().alloc();
    auto* sq = as<TestSquare>(o.get());
    ASSERT_NE(sq, nullptr);
    EXPECT_EQ(sq->sides_, 0);
    EXPECT_FALSE(sq->filled_);
    EXPECT_TRUE(o->isKindOf(TestShape::staticClass()));
    EXPECT_FALSE(o->isMemberOf(TestShape::staticClass()));
    EXPECT_TRUE(o->isMemberOf(TestSquare::staticClass()));
}

TEST(Class, ClassLevelOperationRunsForTheActualClass) {
    // The operation is declared on TestShape alone but receives the class it was called on, so the
    // answer is the subclass's name.
    Ref<Object> r = perform(&TestSquare::staticClass(), "shapeKind");
    EXPECT_EQ(as<String>(r.get())->str(), "TestSquare");
}

TEST(Class, ExtensionsAddOperationsListedWithTheClass) {
    extend<TestShape>().fn("doubledSides", [](const TestShape& s) { return s.sides_ * 2; });
    auto s = make<TestShape>();
    s->sides_ = 4;
    EXPECT_EQ(as<Number>(perform(s, "doubledSides").get())->intValue(), 8);
    bool listed = false;
    // Asking the subclass shows that an operation added to TestShape afterwards is inherited in
    // the listing too.
    for (const Method* m : allMethods(TestSquare::staticClass())) listed |= m->selector == sel("doubledSides");
    EXPECT_TRUE(listed);
}

TEST(Registry, FindsRegisteredClassesByNameOnly) {
    ClassRegistry r;
    registerClasses(r);
    r.add(TestShape::staticClass());
    EXPECT_EQ(r.classNamed("TestShape"), &TestShape::staticClass());
    EXPECT_EQ(r.classNamed("TestSquare"), nullptr);
    EXPECT_TRUE(r.isCodable(TestShape::staticClass()));
    EXPECT_FALSE(r.isCodable(TestSquare::staticClass()));
}

TEST(Perform, ConvertsNumbersForPlainParameters) {
    auto s = make<TestShape>();
    s->sides_ = 3;
    // The boxed int becomes a double and the boxed bool a plain bool, giving 3 * 2 * 2 = 12.
    Ref<Object> r = perform(s, "scaled:twice:", {Number::withInt(2), Number::withBool(true)});
    EXPECT_DOUBLE_EQ(as<Number>(r.get())->doubleValue(), 12.0);
    EXPECT_EQ(as<Number>(r.get())->kind(), Number::Kind::Double);
}

TEST(Perform, UnknownSelectorIsAClearFailure) {
    auto s = make<TestShape>();
    try {
        perform(s, "fly");
        FAIL() << "no failure";
    } catch (const Failure& f) {
        EXPECT_STREQ(f.what(), "unrecognized selector sent to instance of TestShape: fly");
    }
    EXPECT_FALSE(respondsToSelector(s, sel("fly")));
    EXPECT_TRUE(respondsToSelector(s, sel("area")));
}

TEST(Perform, WrongArgumentCountAndTypeFail) {
    auto s = make<TestShape>();
    // The selector takes one argument; none is given here, and the next line gives one that is not
    // a point.
    EXPECT_THROW(perform(s, "setOrigin:"), Failure);
    EXPECT_THROW(perform(s, "setOrigin:", {str("x")}), Failure);
}

TEST(Registry, MakesAndInitialisesObjectsOfRegisteredClassesByName) {
    ClassRegistry r;
    r.add(TestShape::staticClass());
    ClassRegistry* before = ClassRegistry::installed();
    ClassRegistry::install(&r);
    // The selector acts as the initialiser. Although setOrigin: returns nothing, the caller still
    // gets the new object.
    Ref<Object> made = newObjectOfClassNamed("TestShape", "setOrigin:", {Value::withPoint({3, 4})});
    auto* shape = as<TestShape>(made.get());
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->origin(), (Point{3, 4}));
    EXPECT_FALSE(newObjectOfClassNamed("TestSquare", "init")) << "known to C++ but not registered";
    ClassRegistry::install(nullptr);
    // With no registry installed, even a class that was found a moment ago gives null.
    EXPECT_FALSE(newObjectOfClassNamed("TestShape", "area"));
    ClassRegistry::install(before);
}
