#pragma once
// What the grammar works with while it parses one file.

#include <string>

class ZuParser;
class ZuScanner;

struct ZuParseRun {
    ZuScanner& scanner;
    ZuParser& driver;
    std::string error;  // the first error of the parse, as logged
};

// Parses the scanner's file; 0 when the whole input matched. Top-level declarations go to the
// driver's topLevel, include lines to its addInclude.
int zuParse(ZuParseRun& run);
