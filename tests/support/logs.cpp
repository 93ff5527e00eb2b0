/*
 * Ties each log to a scope: the constructor hooks a lambda that holds this into a program-wide
 * service, and the destructor unhooks it.
 */
#include "tests/support/logs.h"

#include <algorithm>

NotificationLog::NotificationLog(const std::string& name) {
    pf::NotificationCenter::defaultCenter().addObserver(observer_, name, nullptr,
                                                        [this](pf::Notification* n) { posted.emplace_back(n); });
}

NotificationLog::~NotificationLog() { pf::NotificationCenter::defaultCenter().removeObserver(observer_); }

LogCapture::LogCapture() {
    previous_ = pf::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

// Nested captures must end in reverse order, or the sink put back here could belong to one already
// gone.
LogCapture::~LogCapture() { pf::setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::string LogCapture::joined() const {
    std::string out;
    for (const auto& l : lines_) out += l + "\n";
    return out;
}
