#pragma once
// Wall clocks for the run loop and the display link. Tests inject a ManualClock and move time by hand.

namespace pf {

class Clock {
public:
    virtual ~Clock();
    // Seconds; only differences between readings mean anything.
    virtual double now() const = 0;
};

// Monotonic seconds since an arbitrary start.
class SystemClock final : public Clock {
public:
    double now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double now() const override { return now_; }
    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

}  // namespace pf
