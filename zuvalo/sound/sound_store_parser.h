#pragma once
// What description files do with the sound classes.
//
// In the body of a SoundStore declaration (whose object is the game's sound table) messages add
// entries; the files dictionary maps frame numbers to sound names, and frames it leaves out are
// silent:
//   room: R wa: W item: I state: S sprite: P files: F;
//   room: R item: I sprite: P files: F;      (walkable area and state "normal")
//   wa: W item: I sprite: P files: F;        (room and state "normal")
//   item: I sprite: P files: F;              (room, walkable area and state "normal")
// A MusicFile declaration takes its file's name as argument: MusicFile: "theme.ogg".

// The largest frame number a files dictionary may hold.
inline constexpr int kZuMaxSoundFrame = 9999;

// Adds the operations above to ZuSoundStore and ZuMusicFile ("initWithStack:", "setParserArgument:").
void zuAddSoundParserOperations();
