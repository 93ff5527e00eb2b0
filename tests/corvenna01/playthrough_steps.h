#pragma once
// A playthrough as data: what the player does, step by step, and what the world must look like after
// each step. Another playthrough is another table.

#include <string>
#include <vector>

#include "platform/graphics/geometry.h"

// Where a pointer event lands: a point of the room on screen (through the camera), a window point,
// or a square of the open satchel.
struct Spot {
    enum Kind { Room, Screen, Square } kind;
    pf::Point point;  // for Square, x is the square's index
};
inline Spot room(float x, float y) { return {Spot::Room, {x, y}}; }
inline Spot screen(float x, float y) { return {Spot::Screen, {x, y}}; }
inline Spot square(int index) { return {Spot::Square, {float(index), 0}}; }

struct PlayStep {
    // Skip waits for the skip overlay of a running cut-scene and taps it.
    enum Action { Tap, DoubleTap, Drag, Button, Pick, Skip } action;
    std::vector<Spot> at;  // one spot, or where a drag starts and where it is let go
    std::string name;      // the button's title or the choice picked
    // What holds afterwards: "key=value" exactly, "key~(x, y)" within a few points, "key^value" for
    // a list (",") or lines (" | ") that holds the value among others.
    std::vector<std::string> expect;
    // Whether the world comes to rest before the expectations are checked.
    bool settle = true;
};

// From New to the end of Corvenna01, through every kind of thing the game lets a player do.
const std::vector<PlayStep>& corvenna01Playthrough();
// The step after which the playthrough saves, loads into a fresh program and goes on.
std::size_t corvenna01SaveStep();
