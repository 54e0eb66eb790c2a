// A collector's collect button, as the village sees it: the collector shows
// or hides it and adds its collect action to it. The interface implements it.
#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace InGameUI {

class ICollectButton {
 public:
  virtual ~ICollectButton() = default;
  virtual void UpdateCollectButtonStatus(bool canCollect) = 0;
  [[nodiscard]] virtual engine::Subscription AddListener(std::function<void()> clickAction) = 0;
};

}  // namespace InGameUI
