#pragma once
// What the Demo's grammar works with while it parses one file. Private to this folder.

namespace demo {

class DemoScanner;

struct DemoParseRun {
    DemoScanner& scanner;
};

// Parses the scanner's file, calling the action functions as rules match; 0 when the whole input
// matched. Every error has gone through the parser's error routine by then.
int demoParse(DemoParseRun& run);

}  // namespace demo
