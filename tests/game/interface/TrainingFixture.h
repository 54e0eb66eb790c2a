// Barracks training over the deck fixture on a hand-stepped clock: the
// authored soldier tables, army camps of 20, the barracks panel and its
// queue laid out as the scene lays them (injected through the container),
// the training queue's owner, and the army hub's announcements counted.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/interface/UIBarackCreatePanelController.h"
#include "game/interface/UIBarackSoldier.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "game/scenes/village/VillageBarracksPanel.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageBarracks.h"
#include "tests/game/interface/SoldierDeckFixture.h"

class TrainingFixture : public SoldierDeckFixture {
 protected:
  using Unit = InVillage::UIBarracksSoldierCreateData;
  using Camp = InVillage::Buildings::VillageArmyCamp;

  void SetUp() override {
    SoldierDeckFixture::SetUp();
    soldierTables = &VillageFixture::Load<Global::Data::SoldierStaticDataWriter>(
        Global::Data::DataPaths::SoldierStaticDataWriterPath);
    data->soliderStaticDataProvider = soldierTables;
    for (auto& row :
         tables.armyBuildingStaticData.armyStaticData.at(static_cast<size_t>(Global::Data::BuildingArmy::ArmyCamp))
             .armyBuildingLevelData)
      row.armyBuildingData.capacity = 20;
    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("trainingCanvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          queue = Scenes::VillageBarracksPanel::CreateOn(canvas, barracksPanel).queue;
          creator = engine::GameObject::Create("creator", canvas->transform())
                        ->AddComponent<InGameUI::UIBarracksPanelSoldierCreator>();
          return canvas;
        },
        nullptr);
    listeners.push_back(armyHub->OnSoldierCreateDone.Add([this](const Unit& r) { done.push_back(r.barracksSoldier); }));
    listeners.push_back(armyHub->OnSoldierCreateDoneWithGemInBarrackSoldierCreator.Add(
        [this](const Unit& r) { gemDone.push_back(r.barracksSoldier); }));
    listeners.push_back(armyHub->OnSoldierCreateDoneWithGem.Add([this] { ++gemEndNews; }));
    listeners.push_back(armyHub->OnCreateSoldierEnd.Add([this] { ++endNews; }));
  }

  void TearDown() override {
    // The buildings leave the panels they registered with while those live.
    for (auto* b : engine::SceneManager::GetActiveScene()->FindObjectsOfType<VillageBuilding>(true))
      engine::GameObject::DestroyImmediate(b->gameObject());
    SoldierDeckFixture::TearDown();
  }

  // The training time of a kind in the authored table the next records copy.
  void SetTrainingTime(BarracksSoldier kind, int seconds) {
    for (auto& row : soldierTables->soldierStaticData.soldierData)
      if (row.barackSoldierType == kind) row.barracksStaticData.barracksAvailableTrainingTime = seconds;
  }

  Camp* AddCamp(int x) {
    return Load(Record(kArmyCamp, 1, x, 10), [](engine::GameObject* go) { go->AddComponent<Camp>(); })
        ->gameObject()
        ->GetComponent<Camp>();
  }
  InVillage::Buildings::VillageBarracks* AddBarracks(int level, int x = 30) {
    return Load(Record(kBarracks, level, x, 30),
                [](engine::GameObject* go) { go->AddComponent<InVillage::Buildings::VillageBarracks>(); })
        ->gameObject()
        ->GetComponent<InVillage::Buildings::VillageBarracks>();
  }
  // A camp of 20 and a barracks, then the frame in which the queue is rebuilt.
  void Village(int barracksLevel = 1) {
    AddCamp(10);
    AddBarracks(barracksLevel);
    app.Step();
  }

  InGameUI::UIBarackSoldier* UnitButton(BarracksSoldier kind) const {
    for (InGameUI::IUIBarackSoldier* b : barracksPanel->SoldierButtons())
      if (b->BarracksSoldier() == kind) return static_cast<InGameUI::UIBarackSoldier*>(b);
    return nullptr;
  }
  void Press(BarracksSoldier kind) { UnitButton(kind)->soldierButton->onClick.Invoke(); }
  void Press(std::initializer_list<BarracksSoldier> kinds) {
    for (BarracksSoldier kind : kinds) Press(kind);
  }
  // Whole seconds on the clock, one frame each, so a count-down counts each.
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) app.Step(1.0f);
  }

  std::vector<int> Saved() const {
    std::vector<int> out;
    for (const auto& e : map->ArmyContent().soldiersContent) out.push_back(e.havingSoldierUniqueID);
    return out;
  }
  std::vector<int> Mirror() const {
    std::vector<int> out;
    for (const auto& e : creator->CreateSoldiers()) out.push_back(e.havingSoldierUniqueID);
    return out;
  }
  // The rows as shown, left to right: kind and count.
  std::vector<std::string> Rows() const {
    std::vector<std::pair<int, std::string>> placed;
    for (InGameUI::UIBarackCreateSoldier* e : queue->Entries())
      placed.emplace_back(
          e->transform()->GetSiblingIndex(),
          engine::EnumName(e->UIBarracksCreateSoldierData().barracksSoldier) + "x" + e->countText->text);
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> out;
    for (auto& p : placed) out.push_back(p.second);
    return out;
  }
  // Seconds left on the unit in training as its row shows them.
  int HeadLeft() const { return queue->Entries().empty() ? -1 : queue->Entries().front()->SoldierCreateTime(); }
  bool CountingDown() const {
    const Core::TimerCounter* t = creator->SoldierCreate()->Timer();
    return t && t->IsRunning();
  }

  Global::Data::SoldierStaticDataWriter* soldierTables = nullptr;
  InGameUI::UIBarackCreatePanelController* queue = nullptr;
  InGameUI::UIBarracksPanelSoldierCreator* creator = nullptr;
  std::vector<BarracksSoldier> done;
  std::vector<BarracksSoldier> gemDone;
  int gemEndNews = 0;
  int endNews = 0;
};
