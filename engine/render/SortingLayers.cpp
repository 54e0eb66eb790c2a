/*
 * Keeps one ordered list of layer names per Application and turns a name into its position, which
 * serves as a sort key.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {
namespace {
struct SortingLayerList : ApplicationService {
  std::vector<std::string> names{"Default"};
};
SortingLayerList& List() { return Application::Current().Service<SortingLayerList>(); }
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  // IndexOf relies on "Default" being present: {"Back", "Front"} is stored as {"Default", "Back",
  // "Front"}.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List().names = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() { return List().names; }

// A name listed twice yields its first position.
int SortingLayers::IndexOf(std::string_view name) {
  auto& n = List().names;
  auto it = std::find(n.begin(), n.end(), name);
  if (it == n.end()) it = std::find(n.begin(), n.end(), "Default");
  return static_cast<int>(it - n.begin());
}

}  // namespace engine
