// The one folder every authored file, sound, picture and the font are read from, so the same
// binary runs from its build folder, from an installed tree moved anywhere, or from wherever
// STICKDUEL_ASSETS points.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AssetRoot {
 public:
  static constexpr const char* kEnvironment = "STICKDUEL_ASSETS";
  // Where an installed tree keeps the data, relative to the folder of the executable
  // (bin/ -> share/<program>/assets).
  static constexpr const char* kInstalledFromBinary = "../share/stickduel/assets";

  // $STICKDUEL_ASSETS when set and not empty (read on every call); else the first existing
  // folder of Candidates() for the running executable; else "assets" (relative to the working
  // folder, so the errors that follow name a path).
  static std::string Dir();
  // `relative` under Dir(); an absolute path is returned as it is.
  static std::string Resolve(std::string_view relative);

  // The folders looked at after the environment for an executable in `binaryDir`: assets/ next
  // to it, then the installed share folder.
  static std::vector<std::string> Candidates(const std::string& binaryDir);
  // The first of Candidates(binaryDir) that is a folder; empty when none is.
  static std::string Find(const std::string& binaryDir);
};

}  // namespace eng
