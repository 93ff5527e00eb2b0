#pragma once
// What a call reports: the message of the broken contract it fails with, and the log lines it writes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"

// The failure's message, or "" when the call does not fail.
template <class F>
std::string failureOf(F&& call) {
    try {
        call();
    } catch (const pf::Failure& failure) {
        return failure.what();
    }
    return "";
}

// Whether the call fails with a broken contract whose message contains the text.
inline ::testing::AssertionResult failsWith(const std::function<void()>& call, const std::string& text) {
    try {
        call();
    } catch (const pf::Failure& failure) {
        std::string message = failure.what();
        if (message.find(text) != std::string::npos) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "failed with \"" << message << "\", not \"" << text << "\"";
    }
    return ::testing::AssertionFailure() << "did not fail";
}

// The log lines written while the call runs; the sink that was there is back afterwards, also when
// the call throws.
template <class F>
std::vector<std::string> logOf(F&& call) {
    std::vector<std::string> lines;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    try {
        call();
    } catch (...) {
        pf::setLogSink(previous);
        throw;
    }
    pf::setLogSink(previous);
    return lines;
}
