#pragma once
// Broken programming contracts. ZU_ASSERT reports through the assertion handler, which throws
// pf::Failure; only the parse driver and the self-test runner catch it.

#include <stdexcept>
#include <string>

#include "platform/runtime/format.h"

namespace pf {

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Logs the message with its place and throws Failure.
[[noreturn]] void assertionFailed(const char* file, int line, const std::string& message);
// Logs "Abstract Method %s Invoked on Class %s: %s:%d" and throws Failure.
[[noreturn]] void abstractInvoked(const char* function, const char* className, const char* file, int line);
// Throws Failure with the message, without a place; for failures that name their own cause.
[[noreturn]] void fail(const std::string& message);

}  // namespace pf

#define ZU_ASSERT(cond, ...)                                                    \
    do {                                                                        \
        if (!(cond)) ::pf::assertionFailed(__FILE__, __LINE__, ::pf::format(__VA_ARGS__)); \
    } while (0)

#define ZU_FAIL(...) ::pf::assertionFailed(__FILE__, __LINE__, ::pf::format(__VA_ARGS__))

#define ZU_ABSTRACT() ::pf::abstractInvoked(__func__, objClass().name().c_str(), __FILE__, __LINE__)
