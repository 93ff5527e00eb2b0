#pragma once
// The description-language scanner: cuts one open file into tokens for the grammar. Private to
// the language folder; the parse driver and the scanner's own tests and benchmark use it.

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"
#include "zuvalo/language/token_text.h"

// Token codes. The grammar declares its tokens with the same numbers; single characters are
// their own codes and 0 ends the input.
inline constexpr int kZuTokenError = 256;  // a character that starts no token, or a quoted string that is not UTF-8
inline constexpr int kZuTokenEntity = 258;
inline constexpr int kZuTokenString = 259;
inline constexpr int kZuTokenDouble = 260;
inline constexpr int kZuTokenInt = 261;
inline constexpr int kZuTokenGlobal = 262;
inline constexpr int kZuTokenFileRef = 263;
inline constexpr int kZuTokenDict = 264;
inline constexpr int kZuTokenYes = 265;
inline constexpr int kZuTokenNo = 266;
inline constexpr int kZuTokenSize = 267;
inline constexpr int kZuTokenColor = 268;
inline constexpr int kZuTokenRect = 269;
inline constexpr int kZuTokenInclude = 270;

// The state the generated scanner keeps for one file.
struct ZuScanState {
    int line = 1;
    std::string error;  // what the last error token stands for, and its line
    int errorLine = 0;
    std::vector<pf::Ref<pf::Object>> held;
    // Words recur: each distinct one is made once per file. The keys view the strings' own text.
    std::unordered_map<std::string_view, pf::Ref<pf::Object>> words;
};

class ZuScanner {
public:
    // Scans the open file from its current position; the file stays the caller's.
    explicit ZuScanner(std::FILE* input);
    ~ZuScanner();
    ZuScanner(const ZuScanner&) = delete;
    ZuScanner& operator=(const ZuScanner&) = delete;

    // The code of the next token, its value left in `value`. An error token carries no value;
    // errorMessage() says what it stands for, and scanning can go on after it.
    int next(ZuTokenValue& value);
    int lineNumber() const { return state_.line; }
    const std::string& errorMessage() const { return state_.error; }
    int errorLine() const { return state_.errorLine; }

    // Keeps an object alive for as long as the scanner lives: token values and the grammar's
    // partial results, which the parser's value stack only borrows.
    template <class T>
    T* hold(pf::Ref<T> object) {
        T* raw = object.get();
        state_.held.emplace_back(std::move(object));
        return raw;
    }

private:
    void* scanner_ = nullptr;
    ZuScanState state_;
};
