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

// Notes the log lines written while it lives, in place of the sink that was there.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string>& lines() { return lines_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // Whether a line is the text, whole.
    bool contains(const std::string& line) const;
    // The lines, each ended by a newline.
    std::string joined() const;

private:
    std::vector<std::string> lines_;
    pf::LogSink previous_;
};
