#pragma once
// What the keyed archiver writes and the unarchiver checks (layout in keyed_archiver.h).

namespace pf::archive {

inline constexpr const char* kFormatKey = "$archiver";
inline constexpr const char* kFormatName = "pf.KeyedArchiver";
inline constexpr const char* kVersionKey = "$version";
inline constexpr int kVersion = 1;
inline constexpr const char* kTopKey = "top";
inline constexpr const char* kObjectsKey = "objects";
inline constexpr const char* kClassKey = "$class";
inline constexpr const char* kRefKey = "$ref";
inline constexpr const char* kDoubleKey = "$double";

}  // namespace pf::archive
