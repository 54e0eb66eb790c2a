// The village's onboarding: when the scene starts it decides where a
// returning player resumes. Its pieces sit in `mainPanel`, which is removed
// whole when the tutorial switch is off or the village part is over.
//
// Resume points: 0 (no barracks yet), 4 (barracks, empty deck) and 6
// (barracks, deck filled); a construction begun less than 10 s ago is
// finished at once so that the player is not left waiting on a restart.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
struct BuildingContentDynamicData;
}  // namespace Global::Data
namespace InVillage {
class UIButtonActionManager;
}

namespace Global::Tutorial {

class TutorialDataProvider;

class TutorialManagementInVillage : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer, InVillage::UIButtonActionManager* actionManager);

  // The barracks id of the saved map.
  static constexpr int kBarracksId = 30;
  static constexpr int kLastVillageState = 6;
  // Whether the record's construction began less than 10 s ago (or lies
  // ahead). An empty date is no construction; a date that does not parse
  // counts as none, with a line.
  static bool IsInBuildProcess(const Global::Data::BuildingContentDynamicData& data);

  // Authored.
  TutorialDataProvider* tutorialDataProvider = nullptr;
  engine::GameObject* mainPanel = nullptr;

 protected:
  void Start() override;

 private:
  void RemovePanel();
  void FinishBarracksConstruction();

  Global::Data::BuildingDynamicDataProvider* _dynamicDataProvider = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldierDataProvider = nullptr;
  InVillage::UIButtonActionManager* _actionManager = nullptr;
  bool _panelRemoved = false;
};

}  // namespace Global::Tutorial
