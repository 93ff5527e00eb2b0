#pragma once
// What the window delivers to the application, as plain values: touches (the mouse is the finger),
// pointer moves between touches, dropped files, keys and the request to quit. No SDL type appears here.

#include <string>

#include "platform/graphics/geometry.h"

namespace pf {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Point location;    // in window points: pixels divided by the window's scale
    int tapCount = 1;  // fixed when the touch begins: 2 for the second tap of a double tap
    double timestamp = 0;  // seconds, on the clock of the run loop that polled the event
};

// The pointer moved with no button held: no touch, but a tool can show where the pointer is.
struct HoverEvent {
    Point location;  // in window points
    double timestamp = 0;
};

struct DropEvent {
    std::string path;  // the dropped file
};

struct KeyEvent {
    bool down = true;
    bool repeat = false;  // held down: the system repeats it
    std::string name;     // the key's name on the layout in use: "A", "Escape", "Space", "Return", "Left"
    bool shift = false, control = false, alt = false, command = false;  // modifiers held, either side
};

// The application's receiver of window events; it installs one on the window's event pump.
class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual void touch(const Touch&) {}
    virtual void hover(const HoverEvent&) {}
    virtual void drop(const DropEvent&) {}
    virtual void key(const KeyEvent&) {}
    virtual void quit() {}
};

}  // namespace pf
