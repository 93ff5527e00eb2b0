#pragma once
// The Demo's description-language scanner: cuts one open file into tokens for the Demo's grammar.
// Private to this folder.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "zuvalo/language/token_text.h"

namespace demo {

// Token codes; the grammar declares its tokens with the same numbers. Single characters are their
// own codes and 0 ends the input.
inline constexpr int kDemoTokenError = 256;  // a character that starts no token
inline constexpr int kDemoTokenEntity = 258;
inline constexpr int kDemoTokenString = 259;
inline constexpr int kDemoTokenDouble = 260;
inline constexpr int kDemoTokenInt = 261;
inline constexpr int kDemoTokenDict = 262;
inline constexpr int kDemoTokenYes = 263;
inline constexpr int kDemoTokenNo = 264;
inline constexpr int kDemoTokenSize = 265;
inline constexpr int kDemoTokenColor = 266;
inline constexpr int kDemoTokenRect = 267;

using DemoTokenValue = ZuTokenValue;

struct DemoScanState {
    int line = 1;
    int tokenLine = 1;  // where the last token began
    std::string error;  // what the last error token stands for
    std::vector<pf::Ref<pf::Object>> held;
};

class DemoScanner {
public:
    // Scans the open file from its current position; the file stays the caller's.
    explicit DemoScanner(std::FILE* input);
    ~DemoScanner();
    DemoScanner(const DemoScanner&) = delete;
    DemoScanner& operator=(const DemoScanner&) = delete;

    // The code of the next token, its value left in `value`. An error token carries no value;
    // errorMessage() says what it stands for.
    int next(DemoTokenValue& value);
    int lineNumber() const { return state_.line; }
    int tokenLine() const { return state_.tokenLine; }
    void setLineNumber(int line) { state_.line = line; }
    const std::string& errorMessage() const { return state_.error; }

    // Keeps an object alive as long as the scanner: token values and the grammar's partial results,
    // which the parser's value stack only borrows. Answers the object; none stays none.
    pf::Object* hold(pf::Ref<pf::Object> object) {
        pf::Object* raw = object.get();
        if (raw) state_.held.emplace_back(std::move(object));
        return raw;
    }

private:
    void* scanner_ = nullptr;
    DemoScanState state_;
};

}  // namespace demo
