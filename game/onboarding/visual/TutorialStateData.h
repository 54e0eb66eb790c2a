// The visual-event tutorial's step number, one per scene: the device
// preference named after the active scene followed by "StateIndex" (for
// "02_Village", "02_VillageStateIndex"). The key is formed at each access.
#pragma once

#include <string>
#include <string_view>

namespace Global {

class TutorialStateData {
 public:
  // 0 when the key is absent.
  static int StateIndex();
  // Written to the preferences file at once.
  static void SetStateIndex(int value);
  static std::string KeyFor(std::string_view sceneName);
};

}  // namespace Global
