#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

using namespace pf;

TEST(Format, PrintfConversionsAndObjectDescriptions) {
    Ref<Object> none;
    EXPECT_EQ(format("%@ and %@", str("door"), none), "door and (null)");
    EXPECT_EQ(format("[%*s]", 5, "ab"), "[   ab]");
    EXPECT_EQ(format("[%.*s]", 2, "abcdef"), "[ab]");
    EXPECT_EQ(format("%03x", 10), "00a");
    EXPECT_EQ(format("%.0lf", 1700000000.6), "1700000001");
    EXPECT_EQ(format("%d%%", 50), "50%");
    EXPECT_EQ(format("%5.2f|%-4d|%c", 3.14159, 7, 'z'), " 3.14|7   |z");
    EXPECT_EQ(format("%s", std::string(300, 'x')).size(), 300u);
    EXPECT_EQ(format("%@.%d", str("1700000000"), 0), "1700000000.0");
    EXPECT_EQ(format("%d of %d", 18446744073709551615ull, -1), "18446744073709551615 of -1");
    EXPECT_NE(format("%p", static_cast<const void*>(&none)).find("0x"), std::string::npos);
}

TEST(Format, MoreConversionsThanArgumentsFailsInsteadOfReadingPastThem) {
    EXPECT_THROW(format("%@ %@", str("one")), Failure);
    EXPECT_THROW(format("%*s", 3), Failure);
    EXPECT_THROW(format("%d", "text"), Failure);
    EXPECT_THROW(format("trailing %"), Failure);
}

TEST(Failure, AbstractOperationMessage) {
    struct Abstract : Object {
        void run() const { ZU_ABSTRACT(); }
    };
    auto a = make<Abstract>();
    try {
        a->run();
        FAIL();
    } catch (const Failure& f) {
        std::string m = f.what();
        EXPECT_EQ(m.rfind("Abstract Method run Invoked on Class Object: ", 0), 0u) << m;
    }
}
