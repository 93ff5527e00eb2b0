#pragma once
// The named truth values of a game: flags, counters and puzzles.

#include "zuvalo/foundation/diff_coding.h"

class ZuCondition : public ZuDiffCoding {
    PF_OBJECT(ZuCondition, ZuDiffCoding)
public:
    ZuCondition() = default;

    virtual bool isActive() const { return true; }
    virtual bool isTrue() const;
    // Nests another condition in this one; only puzzle composites accept it.
    virtual void addSubcondition(ZuCondition* condition);

private:
    static void describe(pf::ClassBuilder<ZuCondition>& c);
};

class ZuFlag final : public ZuCondition {
    PF_OBJECT(ZuFlag, ZuCondition)
public:
    ZuFlag() = default;

    bool isTrue() const override { return flag_; }
    bool flag() const { return flag_; }
    void setFlag(bool flag) { flag_ = flag; }
    void setFlagFromNSNumber(pf::Number* number);
    void setParserArgument(pf::Number* number) { setFlagFromNSNumber(number); }

private:
    bool flag_ = false;
    static void describe(pf::ClassBuilder<ZuFlag>& c);
};

// True exactly at 0; never driven below 0 by decrement.
class ZuCounter final : public ZuCondition {
    PF_OBJECT(ZuCounter, ZuCondition)
public:
    ZuCounter() = default;

    void init() override;
    bool isTrue() const override { return count_ == 0; }
    void increment() { ++count_; }
    void decrement();
    int count() const { return count_; }
    void setCount(int count) { count_ = count; }
    void setCountFromNSNumber(pf::Number* number);
    void setParserArgument(pf::Number* number) { setCountFromNSNumber(number); }

private:
    int count_ = 0;
    static void describe(pf::ClassBuilder<ZuCounter>& c);
};

void zuRegisterConditionClasses(pf::ClassRegistry& registry);
