// Where files live. The persistent data path (the player's save files and
// preferences) is a setting; by default it is a per-user folder
// ($XDG_DATA_HOME/stockade, else ~/.local/share/stockade). Nothing here creates
// it: whoever writes there first creates it. The data path is the folder of the
// authored data set: $STOCKADE_DATA_DIR if set, else data/ of the source tree.
// Both settings are process-wide; an empty path goes back to the default.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Paths {
 public:
  static std::filesystem::path persistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);
  static std::filesystem::path dataPath();
  static void SetDataPath(std::filesystem::path path);
  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace engine
