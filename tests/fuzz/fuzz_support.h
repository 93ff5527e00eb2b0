#pragma once
// What the game-level fuzz targets share: no log output, the game's classes, and a fresh folder of
// the target's own for the files it writes.

#include <stdlib.h>

#include <string>

#include "apps/corvenna01/program.h"
#include "platform/runtime/log.h"

inline std::string zuFuzzGameSetUp(const std::string& name) {
    pf::setLogSink([](const std::string&) {});
    installCorvennaClasses();
    std::string folder = "/tmp/zu_fuzz_" + name + "_XXXXXX";
    return mkdtemp(folder.data()) ? folder : std::string("/tmp");
}
