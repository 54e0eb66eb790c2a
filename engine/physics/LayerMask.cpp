/*
 * Maps layer names to numbers 0 to 31 and to bit masks, through one name table per Application.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Application.h"

namespace engine {
namespace {

struct LayerNames : ApplicationService {
  std::array<std::string, 32> names{"Default"};
};

LayerNames& Table() { return Application::Current().Service<LayerNames>(); }

}  // namespace

// Unknown names are skipped. Names on layers 0 and 3 give 1 | 8 = 9; the unsigned shift keeps
// layer 31 valid.
int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  unsigned mask = 0;
  for (std::string_view n : layerNames) {
    int layer = NameToLayer(n);
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

int LayerMask::NameToLayer(std::string_view layerName) {
  // Unnamed layers hold empty strings, so an empty name would match the first of them. When names
  // repeat, the lowest layer wins.
  if (layerName.empty()) return -1;
  auto& names = Table().names;
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == layerName) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return Table().names[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= 32) return;
  Table().names[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
