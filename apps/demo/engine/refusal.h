#pragma once
// Setters of sizes, counts, resolutions and durations refuse a value that is not greater than 0,
// so that a description file that gives one fails with its file and line instead of being divided
// by. While a game is being decoded the values pass unchecked: a saved object gets its fields back
// as they were, unset ones included.

#include "platform/runtime/failure.h"

namespace demo {

// Marks the decoding of a game for as long as it lives.
class ZuDecodingScope {
public:
    ZuDecodingScope() { ++depth(); }
    ~ZuDecodingScope() { --depth(); }
    ZuDecodingScope(const ZuDecodingScope&) = delete;
    ZuDecodingScope& operator=(const ZuDecodingScope&) = delete;
    static bool active() { return depth() > 0; }

private:
    static int& depth() {
        static int d = 0;
        return d;
    }
};

inline void zuRequirePositive(double value, const char* key) {
    ZU_ASSERT(value > 0 || ZuDecodingScope::active(), "%s must be greater than 0, not %g", key, value);
}

}  // namespace demo
