// One laboratory item: a kind's picture, level and the price of its next
// research, or its timer while it is researched. Its button opens the
// information panel in the upgrade form when a research can start, and
// shows why not otherwise; the panel's upgrade button comes back here.
//
// The item holds one subscription to the upgrade request and at most one to
// the timer text, each replaced rather than added.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace InVillage {
class InVillageBuildingsUpgradeAction;
class UIArmyActionManager;
}  // namespace InVillage

namespace InGameUI {

class UILaboratoryPanelManager;

class IUILaboratorySoldier {
 public:
  virtual ~IUILaboratorySoldier() = default;
  virtual Global::Data::BarracksSoldier BarracksSoldierType() const = 0;
  virtual void SetBarracksSoldierType(Global::Data::BarracksSoldier value) = 0;
  // Returns a value so that the container does not take it for an injection
  // method: the panel manager calls it.
  virtual bool Initialize(const InVillage::UILaboratorySoldierCreateData& data, UILaboratoryPanelManager* panelManager,
                          InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction) = 0;
  virtual void SoldierUpgradeEndUpdateSoldierProperty(const InVillage::UILaboratorySoldierCreateData& data) = 0;
  virtual void UpdateCondition() = 0;
  virtual bool CanResearch() const = 0;
  // Given its record by Initialize.
  virtual bool HasData() const = 0;
};

class UILaboratorySoldier final : public engine::MonoBehaviour, public IUILaboratorySoldier {
 public:
  static constexpr const char* kMaxLevelMessage = "This Soldier is max level";

  void Construct(InVillage::UIArmyActionManager* armyActionManager);

  Global::Data::BarracksSoldier BarracksSoldierType() const override { return _barracksSoldierType; }
  void SetBarracksSoldierType(Global::Data::BarracksSoldier value) override { _barracksSoldierType = value; }
  bool Initialize(const InVillage::UILaboratorySoldierCreateData& data, UILaboratoryPanelManager* panelManager,
                  InVillage::InVillageBuildingsUpgradeAction* inVillageBuildingsUpgradeAction) override;
  void SoldierUpgradeEndUpdateSoldierProperty(const InVillage::UILaboratorySoldierCreateData& data) override;
  void UpdateCondition() override;
  bool CanResearch() const override { return _canResearch; }
  bool HasData() const override { return _hasData; }

  const std::string& ResearchMessage() const { return _researchMessage; }
  const InVillage::UILaboratorySoldierCreateData& Data() const { return _data; }
  bool IsUnlockedLook() const { return _unlockedLook; }

  void ResetItem();
  void SetSoldierImageActive(bool active);
  void UpdateTimer(const std::string& timerValue);
  void LaboratorySoldierUpgradeButtonHandler();
  void LaboratorySoldierButtonHandler();
  void OpenSoldierInfoPanel();

  // Authored.
  engine::ui::Image* soldierImage = nullptr;
  engine::ui::Image* soldierLockedImage = nullptr;
  engine::GameObject* soldierLocked = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* priceText = nullptr;
  engine::ui::Text* timerText = nullptr;
  engine::GameObject* pricePanel = nullptr;
  engine::GameObject* timerPanel = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::Button* infoButton = nullptr;

 protected:
  void Awake() override;

 private:
  void OnLaboratoryUpgradeButtonClickActionHandler(Global::Data::BarracksSoldier soldier);
  void ShowPrice(int elixir);
  void Listen();

  InVillage::UILaboratorySoldierCreateData _data;
  bool _hasData = false;
  UILaboratoryPanelManager* _panelManager = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* _inVillageBuildingsUpgradeAction = nullptr;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  bool _canResearch = false;
  std::string _researchMessage;
  bool _unlockedLook = false;
  Global::Data::BarracksSoldier _barracksSoldierType = Global::Data::BarracksSoldier::Barbarian;
  engine::Subscription _upgradeRequest;
  engine::Subscription _timerText;
  engine::Subscription _click;
  engine::Subscription _infoClick;
};

}  // namespace InGameUI
