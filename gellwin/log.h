#pragma once
// The indented console log. One depth for the whole program, starting at 0: each line is written
// after as many spaces as the depth (through pf::logLine, so tests can capture it).

#include <string>

#include "platform/runtime/format.h"

// Writes logme after the current depth's spaces (none while the depth is negative). The caller's
// operation, file and line are not written, but for the operation in the function column.
void _GwLog(const char* funcname, const char* file, int line, const std::string& logme);
// Logs "label:" at the current depth, then deepens it by 2.
void _GwIndent(const char* funcname, const char* file, int line, const std::string& label);
// Lessens the depth by 2; it has no lower bound.
void _GwUndent();
// The Demo's build writes the caller's operation name right-aligned in 30 columns before each line.
void GwLogShowFunctionColumn(bool show);

// The caller's place filled in; the first argument is a format of the caller's own (log outside
// text as GW_LOG("%@", text) or through _GwLog).
#define GW_LOG(...) _GwLog(__func__, __FILE__, __LINE__, ::pf::format(__VA_ARGS__))
#define GW_INDENT(...) _GwIndent(__func__, __FILE__, __LINE__, ::pf::format(__VA_ARGS__))
