// The Shop panel's page buttons: each raises its event, and the events
// (authored) show their page and hide the others.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace InGameUI {

class UIShopPanelSwitcher : public engine::MonoBehaviour {
 public:
  void OnShopButtonClick() { onOpenShopPanel.Invoke(); }
  void OnTreasureButtonClick() { onOpenTreasurePanel.Invoke(); }
  void OnOffersButtonClick() { onOpenOffersPanel.Invoke(); }

  engine::Event<> onOpenShopPanel;
  engine::Event<> onOpenTreasurePanel;
  engine::Event<> onOpenOffersPanel;
};

}  // namespace InGameUI
