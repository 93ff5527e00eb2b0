#pragma once
// Logs of what a test saw: the platform notifications of a name, and the log lines written.

#include <string>
#include <vector>

#include "platform/foundation/notification_center.h"
#include "platform/runtime/log.h"

// Notes every platform notification of the name while it lives.
class NotificationLog {
public:
    explicit NotificationLog(const std::string& name);
    ~NotificationLog();
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;
    std::vector<pf::Ref<pf::Notification>> posted;

private:
    pf::Ref<pf::Object> observer_ = pf::make<pf::Object>();
};

// Notes the log lines written between start and stop in place of the sink that was there.
class LogCapture {
public:
    void start();
    void stop();
    std::vector<std::string> lines;

private:
    pf::LogSink previous_;
};
