#pragma once
// An X display for the window smoke test: the one DISPLAY names, or else an Xvfb server started for
// the test, which picks a free display number itself (-displayfd) and is stopped with the object.

#include <string>
#include <sys/types.h>

namespace pf::test {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool available() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":7"
    // Why there is no display, when there is none.
    const std::string& reason() const { return reason_; }

private:
    void startXvfb();

    std::string name_;
    std::string reason_;
    pid_t server_ = -1;
    bool busDisabled_ = false;
};

}  // namespace pf::test
