#pragma once
// The console log: one line per message, to stderr. Tests may capture it.

#include <functional>
#include <string>

#include "platform/runtime/format.h"

namespace pf {

void logLine(const std::string& line);

template <class... Args>
void log(const std::string& fmt, const Args&... args) {
    logLine(format(fmt, args...));
}

// Replaces where log lines go; an empty function restores stderr. Answers the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace pf
