// A description file as a game maker writes it: scanned, parsed and interpreted into a fresh game
// with all of the game's classes, then asked for an item by name. Whatever the file holds, loading
// ends in success or in a reported error; the game is stopped and dropped.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/runtime/kvc.h"
#include "tests/fuzz/fuzz_support.h"
#include "zuvalo/world/game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = zuFuzzGameSetUp("description");
    const std::string path = folder + "/room.zu";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    auto game = pf::make<ZuGame>();
    game->initWithUserData(pf::MutableDictionary::make());
    game->setLoadDirPath(folder);
    game->start();
    game->loadZuFileWithPath(path);
    game->getOrLoadItemWithName("room");
    game->stop();
    // Delayed sends hold their receivers, the game among them.
    pf::setValueForKey(game, pf::MutableArray::make(), "pendingSends");
    return 0;
}
