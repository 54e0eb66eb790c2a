// The hub of barracks training, army camps, laboratory research and the
// soldier information panel. No logic and no state; one instance per
// village scene. Training and research items are passed by reference and
// valid for the raise only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/common/BarracksSoldier.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"
#include "game/village/hubs/UILaboratorySoldierCreateData.h"
#include "game/village/hubs/UISoldierInfoPanelType.h"

namespace InVillage {

class UIArmyActionManager {
 public:
  using Training = const UIBarracksSoldierCreateData&;
  using Research = const UILaboratorySoldierCreateData&;
  using Soldier = Global::Data::BarracksSoldier;

  engine::Event<Training> OnClickBarackSoldierButton;
  engine::Event<Training> OnUpdateCreatePanelBarackSoldier;
  engine::Event<Training> OnSoldierCreateDone;
  engine::Event<Training> OnSoldierCreateDoneWithGemInBarrackSoldierCreator;
  engine::Event<> OnCreateSoldierEnd;
  engine::Event<> OnSoldierCreateDoneWithGem;
  engine::Event<> OnSoldierCreateDoneWithGemButtonClick;
  engine::Event<Training, int> OnSoldierRemove;
  engine::Event<const std::vector<UIBarracksSoldierCreateData>&> OnStartCreateSoldierProcess;
  engine::Event<Training> OnStartCreateSoldier;
  engine::Event<> OnUpdateCreateSoldierTime;
  engine::Event<> OnUpdateArmyCampCapacity;
  engine::Event<> OnEditArmyButtonClickAction;
  engine::Event<> OnSaveEditButtonButtonClickAction;
  engine::Event<> OnCancelEditButtonClickAction;
  engine::Event<Soldier, UISoldierInfoPanelType> OnSoldierInfoClickAction;
  engine::Event<> OnCreateArmyCampSoldier;
  engine::Event<Soldier> OnLaboratoryUpgradeButtonClickAction;
  engine::Event<Research> OnLaboratorySoldierButtonClick;
  engine::Event<Research> OnLaboratorySoldierResearchStart;
  // The remaining-time text.
  engine::Event<const std::string&> OnLaboratoryResearchInfoPanelTimer;
  engine::Event<Soldier> OnLaboratoryResearchDone;
  engine::Event<Research> OnLaboratorySoldierResearchContinue;
};

}  // namespace InVillage
