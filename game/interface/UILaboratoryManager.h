// The laboratory's badges: "Research" while it is free, "Researching" while a
// research runs. A building part: it refreshes when a research starts or
// ends, when the laboratory's construction ends, and once when a built
// laboratory is loaded.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace engine {
class GameObject;
}

namespace InGameUI {

class UILaboratoryManager : public InVillage::Buildings::VillageBuildingPart {
 public:
  void Construct(UILaboratoryPanelManager* uiLaboratoryPanelManager, InVillage::UIArmyActionManager* armyActionManager);

  UILaboratoryPanelManager* LaboratoryPanelManager() const { return _uiLaboratoryPanelManager; }

  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;
  void OnCompleteBuildProcessHandler() { UpdatePopup(); }
  void UpdatePopup();

  // Adds the part to the laboratory template, with its badges over it.
  static UILaboratoryManager* CreateOn(engine::GameObject* building);
  // Makes the part's two badges over its building.
  static void AddBadges(UILaboratoryManager* part);

  // Authored.
  engine::GameObject* researchPanel = nullptr;
  engine::GameObject* researchingPanel = nullptr;
  // Screen pixels above the building's point.
  float screenOffsetY = 30.0f;

 protected:
  // Whether a research runs.
  virtual bool IsResearching() const;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ListenForConstructionEnd();
  void Show(engine::GameObject* popup, bool shown);

  UILaboratoryPanelManager* _uiLaboratoryPanelManager = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _buildEnd;
  std::optional<engine::Vector3> _researchPanelAt;
  std::optional<engine::Vector3> _researchingPanelAt;
};

}  // namespace InGameUI
