/*
 * Writes log lines indented by one shared depth, which _GwIndent raises after printing its label
 * and _GwUndent lowers again, so the two have to be called in pairs.
 */
#include "gellwin/log.h"

#include "platform/runtime/log.h"

namespace {
int depth = 0;
bool showFunctionColumn = false;
}  // namespace

void _GwLog(const char* funcname, const char*, int, const std::string& logme) {
    const int spaces = depth > 0 ? depth : 0;  // a negative width would pad on the right instead
    // Padding an empty string to the width in spaces yields just the blanks.
    if (showFunctionColumn) pf::log("[%30s] %*s%@", funcname, spaces, "", logme);
    else pf::log("%*s%@", spaces, "", logme);
}

void _GwIndent(const char* funcname, const char* file, int line, const std::string& label) {
    _GwLog(funcname, file, line, pf::format("%@:", label));
    depth += 2;
}

void _GwUndent() { depth -= 2; }

void GwLogShowFunctionColumn(bool show) { showFunctionColumn = show; }
