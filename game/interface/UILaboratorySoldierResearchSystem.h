// Starts, times, finishes and continues the laboratory's one research. A
// research is paid when it starts (nothing starts when the elixir purchase
// fails) and granted once, by the count-down or the gem finish, whichever
// comes first; the gem price is taken at the click from the saved start date.
// At scene start a saved research goes on with the time spent away credited,
// or is granted when its time has passed; a saved record that cannot go on is
// reported and cleared.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine
namespace Core {
class TimerCounter;
}
namespace Global::Data {
class GameDataContainer;
class GemDataProvider;
}  // namespace Global::Data
namespace InVillage {
class UIArmyActionManager;
class VillageCurrencyManager;
}  // namespace InVillage

namespace InGameUI {

class UILaboratoryPanelManager;

class UILaboratorySoldierResearchSystem final : public engine::MonoBehaviour {
 public:
  UILaboratorySoldierResearchSystem();
  ~UILaboratorySoldierResearchSystem() override;

  void Construct(UILaboratoryPanelManager* manager, Global::Data::GameDataContainer* gameDataContainer,
                 InVillage::UIArmyActionManager* armyActionManager,
                 InVillage::VillageCurrencyManager* villageCurrencyManager);

  // The saved research goes on, ends or is cleared; run at scene start.
  void GameStartLaboratoryResearch();
  void OnLaboratorySoldierButtonClickHandler(const InVillage::UILaboratorySoldierCreateData& data);
  void OnLaboratorySoldierEndWithGemButtonHandler();
  void CancelResearchSoldier();

  bool IsResearching() const { return _soldierData.has_value(); }
  // Whole seconds left by the saved start date (0 when none runs).
  int SecondsLeft() const;
  int GemPrice() const;

  // Authored.
  engine::ui::Button* laboratorySoldierEndWithGemButton = nullptr;
  engine::ui::Text* laboratorySoldierEndWithGemText = nullptr;

 protected:
  void Start() override;

 private:
  void StartResearchSoldier(const InVillage::UILaboratorySoldierCreateData& data);
  void ContinueResearchLaboratorySoldier(const InVillage::UILaboratorySoldierCreateData& data);
  void ResearchSoldier(const InVillage::UILaboratorySoldierCreateData& data);
  void OnTimerChange(int day, int hour, int minute, int second);
  void OnTimerFinish();
  void Finish();
  void ShowGemButton(bool shown);
  void Listen();

  UILaboratoryPanelManager* _panelManager = nullptr;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  std::unique_ptr<Core::TimerCounter> _laboratoryResearchSoldierTimerCounter;
  std::optional<InVillage::UILaboratorySoldierCreateData> _soldierData;
  // The research's whole time at the level it started from.
  int _fullTime = 0;
  InVillage::UIArmyActionManager* _armyActionManager = nullptr;
  InVillage::VillageCurrencyManager* _villageCurrencyManager = nullptr;
  Global::Data::GemDataProvider* _gemDataProvider = nullptr;
  engine::Subscription _buttonClick;
  engine::Subscription _gemClick;
  bool _started = false;
};

}  // namespace InGameUI
