#include "tests/support/logs.h"

NotificationLog::NotificationLog(const std::string& name) {
    pf::NotificationCenter::defaultCenter().addObserver(observer_, name, nullptr,
                                                        [this](pf::Notification* n) { posted.emplace_back(n); });
}

NotificationLog::~NotificationLog() { pf::NotificationCenter::defaultCenter().removeObserver(observer_); }

void LogCapture::start() {
    previous_ = pf::setLogSink([this](const std::string& line) { lines.push_back(line); });
}

void LogCapture::stop() { pf::setLogSink(previous_); }
