/*
 * Writes contract failures to the log and turns them into a thrown Failure.
 */
#include "platform/runtime/failure.h"

#include "platform/runtime/log.h"

namespace pf {

// Logging comes before the throw, so the line appears even when the exception is caught. The place
// goes only to the log; Failure carries the bare message.
void assertionFailed(const char* file, int line, const std::string& message) {
    logLine(format("*** Assertion failure at %s:%d: %s", file, line, message));
    throw Failure(message);
}

void abstractInvoked(const char* function, const char* className, const char* file, int line) {
    std::string message = format("Abstract Method %s Invoked on Class %s: %s:%d", function, className, file, line);
    logLine(message);
    throw Failure(message);
}

void fail(const std::string& message) { throw Failure(message); }

}  // namespace pf
