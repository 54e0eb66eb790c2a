// The battle's win-lose panels. For now a hidden placeholder in the scene
// that answers the provider's calls with nothing: the live finish is shown by
// the finish view of WarManagement.
#pragma once

#include "engine/core/Component.h"
#include "game/battle/panels/UIWinLosePanelProvider.h"

namespace WarZone {

class UIWinLosePanelManager final : public engine::MonoBehaviour, public UIWinLosePanelProvider {
 public:
  void GameEndedEventHandle(Events::WinLoseGameEndedEvent& event) override;
  void StarEventHandle(Events::CollectStarEvent& event) override;
};

}  // namespace WarZone
