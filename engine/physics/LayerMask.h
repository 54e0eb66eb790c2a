// Layer names and masks for ray casts. Each Application keeps a table of up
// to 32 layer names; only layer 0, "Default", is named until the game names
// the others.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  // The mask with the bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> layerNames);
  // The layer of that name, or -1.
  static int NameToLayer(std::string_view layerName);
  // The name of a layer, or "" (also for layers outside 0..31).
  static std::string LayerToName(int layer);
  // Names a layer (0..31; others are ignored); "" clears the name.
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
