// The army camp panel and the army buildings' badges over real army camps on
// a hand-stepped clock: the building bar's fixture (hubs, economy, provider)
// with army camps of 20 at level 1, the panel built as the scene lays it out
// (injected through the container), and helpers that finish units the way
// the training does: book the housing, then announce the unit.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefabs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/types/BuildingKinds.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIArmyCampSoldier.h"
#include "game/interface/services/UIWidgets.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/hubs/UIBarracksSoldierCreateData.h"
#include "tests/game/interface/BuildingActionFixture.h"

class ArmyCampFixture : public BuildingActionFixture {
 protected:
  using Soldier = Global::Data::BarracksSoldier;
  using Camp = InVillage::Buildings::VillageArmyCamp;

  void SetUp() override {
    BuildingActionFixture::SetUp();
    auto& rows =
        tables.armyBuildingStaticData.armyStaticData.at(static_cast<size_t>(Global::Data::BuildingArmy::ArmyCamp))
            .armyBuildingLevelData;
    rows.at(0).armyBuildingData.capacity = 20;
    listeners.push_back(armyHub->OnUpdateArmyCampCapacity.Add([this] { ++capacityNews; }));
  }

  // A built army camp at level 1 (20), holding `housed`.
  Camp* ArmyCamp(int x, int housed = 0, bool underConstruction = false, const Parts& more = {}) {
    auto record = Record(kArmyCamp, 1, x, 10);
    if (underConstruction) record->commonContent.buildDate = DateFromNow(0);
    VillageBuilding* b = Load(record, [&](engine::GameObject* g) {
      g->AddComponent<Camp>();
      if (more) more(g);
    });
    Camp* camp = b->GetComponent<Camp>();
    camp->GetEmptyCapacity();  // reads the capacity the setter keeps to
    camp->SetHavingSoldiersAmount(housed);
    return camp;
  }

  // The panel, built and injected as the scene's: hidden, viewing.
  InGameUI::UIArmyCampPanelController* BuildPanel() {
    engine::Prefabs::Register(InGameUI::UIArmyCampSoldier::kTemplateName, InGameUI::UIArmyCampSoldier::BuildTemplate);
    InGameUI::UIArmyCampPanelController* controller = nullptr;
    container->InstantiatePrefab(
        [&](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("ArmyCanvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          controller = canvas->AddComponent<InGameUI::UIArmyCampPanelController>();
          auto& view = controller->uiArmyCampVisualController;
          view.panel = engine::ui::CreateUIObject("ArmyPanel", canvas->transform());
          auto button = [&](engine::Transform* p, const char* name) {
            return InGameUI::MakeLabelledButton(p, name, name, {100, 30}, {0, 0}, InGameUI::kPanelButton);
          };
          view.editArmyButton = button(view.panel->transform(), "Edit");
          view.approvePanel = engine::ui::CreateUIObject("Approve", view.panel->transform());
          view.cancelEditButton = button(view.approvePanel->transform(), "Cancel");
          view.saveEditButton = button(view.approvePanel->transform(), "Save");
          view.approvePanel->SetActive(false);
          controller->capacityText =
              engine::ui::CreateUIObject("Size", view.panel->transform())->AddComponent<engine::ui::Text>();
          controller->fillImage =
              engine::ui::CreateUIObject("Fill", view.panel->transform())->AddComponent<engine::ui::Image>();
          controller->soldierParentObject = engine::ui::CreateUIObject("List", view.panel->transform())->transform();
          view.panel->SetActive(false);
          return canvas;
        },
        nullptr);
    return controller;
  }

  static InVillage::UIBarracksSoldierCreateData Unit(Soldier kind, int capacity = 1) {
    InVillage::UIBarracksSoldierCreateData unit;
    unit.barracksSoldier = kind;
    unit.capacity = capacity;
    unit.createTime = unit.defaultCreateTime = 20;
    return unit;
  }
  // A finished unit: housed in the first camp with room (when one has it), then announced.
  bool Finish(Soldier kind, int capacity = 1, bool withGems = false) {
    const auto unit = Unit(kind, capacity);
    Camp* camp = nullptr;
    const bool housed = campProvider->GetSuitableCamp(capacity, camp);
    if (withGems)
      armyHub->OnSoldierCreateDoneWithGemInBarrackSoldierCreator.Invoke(unit);
    else
      armyHub->OnSoldierCreateDone.Invoke(unit);
    return housed;
  }

  int capacityNews = 0;
};
