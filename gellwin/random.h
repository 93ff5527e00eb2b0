#pragma once
// The one pseudo-random generator of a program: integers from 0 to 2147483647, seeded once at
// start-up. Tests may seed it or put a source of their own in its place.

#include <functional>

long gwRandom();
void gwSeedRandom(unsigned seed);

// Replaces the generator; an empty function restores it. Answers the previous source.
using GwRandomSource = std::function<long()>;
GwRandomSource gwSetRandomSource(GwRandomSource source);
