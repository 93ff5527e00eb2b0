#pragma once
// What the aspects' tests add to the world's test registry.

// Adds geometry, sprites, path finding, the basic and the sprite aspects to the current class registry
// and installs the description language; the first call does it, later ones nothing.
void addAspectClassesOnce();
