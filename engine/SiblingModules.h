// File names of the three sibling modules, loaded from the engine's own folder.
#pragma once

inline constexpr const char* kVelmoraModuleName = "libVelmora.so";
inline constexpr const char* kQuenletModuleName = "libQuenlet.so";
inline constexpr const char* kDorvixModuleName = "libDorvix.so";
