/*
 * Checks the printf-style format function with plain values, strings and runtime objects, and the
 * failure text of an abstract method. Valid formats are compared with their exact output, while
 * formats that do not fit their arguments must throw a Failure. Conversions take arguments in
 * order unless a position such as %2$ picks one.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"

using namespace pf;

TEST(Format, PrintfConversionsAndObjectDescriptions) {
    Ref<Object> none;
    EXPECT_EQ(format("%@ and %@", str("door"), none), "door and (null)");
    // The star takes its width from the arguments first, so 5 is used up before "ab" is printed.
    EXPECT_EQ(format("[%*s]", 5, "ab"), "[   ab]");
    EXPECT_EQ(format("[%.*s]", 2, "abcdef"), "[ab]");
    EXPECT_EQ(format("%03x", 10), "00a");
    EXPECT_EQ(format("%.0lf", 1700000000.6), "1700000001");
    EXPECT_EQ(format("%d%%", 50), "50%");
    EXPECT_EQ(format("%5.2f|%-4d|%c", 3.14159, 7, 'z'), " 3.14|7   |z");
    EXPECT_EQ(format("%s", std::string(300, 'x')).size(), 300u);
    EXPECT_EQ(format("%@.%d", str("1700000000"), 0), "1700000000.0");
    // The argument's own type decides how %d prints, so the largest 64-bit unsigned value does not
    // turn into -1.
    EXPECT_EQ(format("%d of %d", 18446744073709551615ull, -1), "18446744073709551615 of -1");
    EXPECT_NE(format("%p", static_cast<const void*>(&none)).find("0x"), std::string::npos);
}

TEST(Format, MoreConversionsThanArgumentsFailsInsteadOfReadingPastThem) {
    EXPECT_THROW(format("%@ %@", str("one")), Failure);
    EXPECT_THROW(format("%*s", 3), Failure);
    EXPECT_THROW(format("%d", "text"), Failure);
    EXPECT_THROW(format("trailing %"), Failure);
}

TEST(Format, PositionsTakeTheArgumentsInAnyOrder) {
    auto door = str("door"), key = str("key");
    EXPECT_EQ(format("%2$@ uses %1$@", door, key), "key uses door");
    EXPECT_EQ(format("%1$@, %1$@ and %2$@", door, key), "door, door and key");
    EXPECT_EQ(format("%2$5.1f|%1$-6@|", door, 2.5), "  2.5|door  |");
    EXPECT_EQ(format("%2$d of %1$d", 18446744073709551615ull, -1), "-1 of 18446744073709551615");
    EXPECT_EQ(format("%1$@ %@", door, key), "door door");  // an unnumbered conversion goes on in order
    // These cover positions beyond the two arguments, position zero, an unfinished conversion and
    // an unknown conversion letter.
    for (const char* bad : {"%3$@", "%0$@", "%999999999$@", "%1$", "100%", "%1$q", "50% off"})
        EXPECT_THROW(format(bad, door, key), Failure) << bad;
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
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test; the rest of the message is left open.
        EXPECT_EQ(m.rfind("Abstract Method run Invoked on Class Object: ", 0), 0u) << m;
    }
}
