// Authored lists of tutorial data (bubble texts, pointer layouts), read by
// index with a default outside the list.
#pragma once

#include <vector>

#include "engine/platform/Assets.h"

namespace DynamicVisualEventSystem {

template <class T>
class DynamicVisualDataContainer {
 public:
  std::vector<T> Data;

  // Data[index] inside the list, the default T (none for pointers) outside it.
  T GetData(int index) const {
    if (index < 0 || index >= static_cast<int>(Data.size())) return T{};
    return Data[static_cast<size_t>(index)];
  }
};

// A data asset holding one such list.
template <class T>
class BaseTutorialScriptableData : public engine::ScriptableObject {
 public:
  DynamicVisualDataContainer<T> DataContainer;

 protected:
  BaseTutorialScriptableData() = default;
};

}  // namespace DynamicVisualEventSystem
