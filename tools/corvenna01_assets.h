#pragma once
// The generated pictures and sounds of Corvenna01, each family written into a folder by one function.

#include <string>

namespace corvenna01_assets {

// The three room backdrops.
void writeRooms(const std::string& folder);
// Tolliver standing and walking in eight directions, and Mira the usher.
void writePeople(const std::string& folder);
// Room objects with their hit-test masks, inventory icons, the inventory panel, the speech bubble.
void writeItems(const std::string& folder);
// Footsteps, effects and the two rooms' music, as 16-bit mono WAV.
void writeSounds(const std::string& folder);

}  // namespace corvenna01_assets
