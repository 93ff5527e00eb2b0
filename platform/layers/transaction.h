#pragma once
// Transactions group layer changes and say whether those changes animate implicitly. They nest; a
// new transaction starts with the values of the one around it. Outside every transaction, changes
// animate with the default duration of 0.25 seconds.

namespace pf {

class Transaction {
public:
    static void begin();
    // Fails when no transaction is open.
    static void commit();

    static bool disableActions();
    static double animationDuration();
    // Both fail outside an open transaction, where there is nothing to set them on.
    static void setDisableActions(bool disable);
    static void setAnimationDuration(double seconds);
};

}  // namespace pf
