// The laboratory panel and the soldier information panel over the deck
// fixture: the authored soldier balance (a copy a case may change), the two
// panels built as the scene builds them around the fixture's laboratory
// panel manager, a barracks record of a chosen level and a laboratory
// building that registers with the panel. Toasts, research starts and ends,
// soldier-level saves and information requests are recorded.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/static/SoldierStaticDataWriter.h"
#include "game/interface/UILaboratoryInfoPanelController.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UILaboratorySoldier.h"
#include "game/interface/UILaboratorySoldierResearchSystem.h"
#include "game/interface/UISoldierInfoPanelController.h"
#include "game/village/army/VillageLaboratory.h"
#include "tests/game/interface/SoldierDeckFixture.h"

class LaboratoryFixture : public SoldierDeckFixture {
 protected:
  using LabItem = InGameUI::UILaboratorySoldier;
  using InfoType = InVillage::UISoldierInfoPanelType;
  using Kind = Global::Data::BarracksSoldier;

  void SetUp() override {
    SoldierDeckFixture::SetUp();
    auto& db = engine::AssetDatabase::Current();
    soldierTables = db.Create<Global::Data::SoldierStaticDataWriter>("soldierTables");
    soldierTables->soldierStaticData = VillageFixture::Load<Global::Data::SoldierStaticDataWriter>(
                                           Global::Data::DataPaths::SoldierStaticDataWriterPath)
                                           .soldierStaticData;
    data->soliderStaticDataProvider = soldierTables;
    listeners.push_back(levels->OnDataUpdated().Add([this] { ++levelSaves; }));
    listeners.push_back(armyHub->OnLaboratorySoldierResearchStart.Add(
        [this](const InVillage::UILaboratorySoldierCreateData& d) { starts.push_back(d.barackSoldier); }));
    listeners.push_back(armyHub->OnLaboratoryResearchDone.Add([this](Kind k) { dones.push_back(k); }));
    listeners.push_back(armyHub->OnSoldierInfoClickAction.Add([this](Kind k, InfoType t) {
      infoRequests.push_back({k, t});
    }));
    BuildPanels();
  }

  void TearDown() override {
    // The laboratory leaves the panel before the panel goes.
    DropLaboratory();
    SoldierDeckFixture::TearDown();
  }
  void DropLaboratory() {
    if (laboratory) engine::GameObject::DestroyImmediate(laboratory->gameObject());
    laboratory = nullptr;
  }

  // The panels of a scene: built afresh, as a scene start builds them.
  void BuildPanels() {
    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("laboratoryCanvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          InGameUI::UILaboratoryPanelManager::CreateOn(canvas, laboratoryPanel);
          info = InGameUI::UISoldierInfoPanelController::CreateOn(canvas);
          info->coveredPanels.push_back(laboratoryPanel->panel);
          laboratoryCanvas = canvas;
          return canvas;
        },
        nullptr);
    container->Inject(laboratoryPanel);
    research = laboratoryPanel->researchSystem;
  }

  // A barracks record of `level` and a laboratory of `laboratoryLevel` that
  // registers with the panel; `elixir` in a storage of plenty.
  void Village(int barracks, int laboratoryLevel, int elixir) {
    SetCurrency(CurrencyType::Elixir, elixir, 100000);
    Barracks(barracks);
    LoadLaboratory(laboratoryLevel);
  }
  InVillage::Buildings::VillageLaboratory* LoadLaboratory(int level) {
    laboratory = Load(Record(kLaboratory, level, 30, 30),
                      [](engine::GameObject* go) { go->AddComponent<InVillage::Buildings::VillageLaboratory>(); })
                     ->gameObject()
                     ->GetComponent<InVillage::Buildings::VillageLaboratory>();
    return laboratory;
  }

  LabItem* ItemOf(Kind kind) const {
    for (InGameUI::IUILaboratorySoldier* item : laboratoryPanel->Items())
      if (item->BarracksSoldierType() == kind) return static_cast<LabItem*>(item);
    return nullptr;
  }
  // Sets the research price and time of the level after `level`.
  void SetResearch(Kind kind, int level, int cost, int seconds, int laboratoryLevel = 1) {
    for (auto& row : soldierTables->soldierStaticData.soldierData)
      if (row.barackSoldierType == kind) {
        auto& research = row.soldierLevelData.at(static_cast<size_t>(level)).laboratoryContent;
        research.researchCost = cost;
        research.laboratoryResearchTime = {0, 0, 0, seconds};
        research.laboratoryLevelRequired = laboratoryLevel;
      }
    laboratoryPanel->Initialize();
  }
  int Rows(Kind kind) const { return static_cast<int>(soldierTables->GetSoldierData(kind).soldierLevelData.size()); }
  void SetLevel(Kind kind, int level) {
    for (auto& soldier : soldiers->SoldierLevelDynamicData())
      if (soldier->soldierType == kind) soldier->level = level;
  }
  int Level(Kind kind) const { return soldiers->GetSoldierLevel(kind); }

  void OpenLaboratory() { buttonHub->OnOpenLaboratoryPanel.Invoke(nullptr); }
  // The item's own button, then the information panel's research button:
  // the player's way to start a research.
  void Research(Kind kind) {
    ItemOf(kind)->button->onClick.Invoke();
    if (info->panel->activeSelf() && info->upgradeButton->gameObject()->activeSelf())
      info->upgradeButton->onClick.Invoke();
  }
  void GemFinish() { research->laboratorySoldierEndWithGemButton->onClick.Invoke(); }
  bool GemButtonShown() const { return research->laboratorySoldierEndWithGemButton->gameObject()->activeSelf(); }
  const Global::Data::BuildingLaboratoryDynamicData& Saved() const { return map->LaboratoryContent(); }
  // Runs frames of `dt` for `seconds` on the hand-stepped clock.
  void Run(double seconds, float dt = 0.5f) { app.StepFor(seconds, dt); }
  std::string Toast() const { return notice->text; }

  static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }

  Global::Data::SoldierStaticDataWriter* soldierTables = nullptr;
  engine::GameObject* laboratoryCanvas = nullptr;
  InGameUI::UISoldierInfoPanelController* info = nullptr;
  InGameUI::UILaboratorySoldierResearchSystem* research = nullptr;
  InVillage::Buildings::VillageLaboratory* laboratory = nullptr;
  int levelSaves = 0;
  std::vector<Kind> starts;
  std::vector<Kind> dones;
  std::vector<std::pair<Kind, InfoType>> infoRequests;
};
