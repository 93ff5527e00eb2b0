/*
 * Draws from the installed source when one is set, otherwise from the C library's random(), the
 * generator that gwSeedRandom seeds.
 */
#include "gellwin/random.h"

#include <cstdlib>

namespace {
GwRandomSource& source() {
    static GwRandomSource s;
    return s;
}
}  // namespace

long gwRandom() { return source() ? source()() : ::random(); }

void gwSeedRandom(unsigned seed) { ::srandom(seed); }

GwRandomSource gwSetRandomSource(GwRandomSource s) {
    GwRandomSource old = std::move(source());
    source() = std::move(s);
    return old;
}
