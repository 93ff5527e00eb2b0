/*
 * Passes each line to the installed sink, or to stderr while the sink is empty.
 */
#include "platform/runtime/log.h"

#include <cstdio>

namespace pf {
namespace {
LogSink& sink() {
    // Built on first use, so logging also works during the initialisation of other statics.
    static LogSink s;
    return s;
}
}  // namespace

void logLine(const std::string& line) {
    if (sink()) {
        sink()(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace pf
