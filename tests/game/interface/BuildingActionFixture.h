// The building action bar and the building panel over buildings made from
// code templates on a hand-stepped clock: the village economy fixture plus
// the gems, the grid and the two hubs of the interface, the bar and the panel
// built as the scene builds them (injected through the container), a stand-in
// upgrade part that keeps the job in the record as the real one does, and a
// stand-in construction runner that ends a construction on its gem finish.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UIBuildingPanelButtonManager.h"
#include "game/interface/UIBuildingPanelManager.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/map/GameGrid.h"
#include "tests/game/village/EconomyFixture.h"

// Keeps its job in the record's upgrade date, as the real part does, and
// counts what the interface asks of it.
class StubUpgrade : public InVillage::Buildings::BaseBuildingUpgrade {
 public:
  void OnUpgradeStart() override {
    ++starts;
    if (IsInUpgradeProcess) return;
    SharedData()->DynamicData->commonContent.upgradeDate = engine::DateTime::Now().ToInvariantString();
    IsInUpgradeProcess = true;
    const int total = SharedData()->GetNextLevelCommonStaticData().buildTime.TotalSeconds();
    SharedData()->EventData.OnBuildUpgradeStartForTimer.Invoke(total, total);
  }
  void UpgradeEnd() override {
    if (!IsInUpgradeProcess) return;
    IsInUpgradeProcess = false;
    ++ends;
    SharedData()->OnUpgradeEnd();
  }
  void UpgradeCancel() override {
    ++cancels;
    IsInUpgradeProcess = false;
    SharedData()->EventData.OnBuildingUpgradeCancel.Invoke();
    SharedData()->UpgradeCancel();
  }
  int starts = 0;
  int ends = 0;
  int cancels = 0;
};

// Ends its building's construction on a gem finish of its id, as the runner does.
class StubRunner : public InVillage::Buildings::VillageBuildingPart {
 public:
  void Construct(InVillage::InVillageBuildingsUpgradeAction* hub) {
    _hub = hub;
    _gemEnd = hub->OnBuildingGemEndAction.Add([this](int uniqueId) { OnGemEnd(uniqueId); });
  }

 private:
  void OnGemEnd(int uniqueId) {
    auto* shared = SharedData();
    if (!shared || shared->DynamicData->commonContent.uniqueId != uniqueId || !shared->IsInBuildProcess()) return;
    shared->EventData.OnCompleteBuildProcess.Invoke();
    shared->DynamicData->commonContent.buildDate.clear();
    _hub->OnBuildingBuildEndAction.Invoke(shared->TypeData->category, shared->TypeData->type);
  }
  InVillage::InVillageBuildingsUpgradeAction* _hub = nullptr;
  engine::Subscription _gemEnd;
};

class BuildingActionFixture : public EconomyFixture {
 protected:
  using SharedData = InVillage::Buildings::BuildingSharedData;
  using Cell = engine::Vector2Int;
  using PanelType = InVillage::UIBuildingPanelType;
  using Category = Global::Data::BuildingCategory;

  void SetUp() override {
    EconomyFixture::SetUp();
    gems = engine::AssetDatabase::Current().Create<Global::Data::GemDataProvider>("gems");
    gems->CreateCleanData();
    data->gemDataProvider = gems;
    container->Bind<InVillage::Map::GameGrid>().AsSingle();
    container->Bind<InVillage::UIBuildingButtonActionManager>().AsSingle();
    container->Bind<InVillage::UIButtonActionManager>().AsSingle();
    grid = container->Resolve<InVillage::Map::GameGrid>();
    buttonHub = container->Resolve<InVillage::UIBuildingButtonActionManager>();
    panelHub = container->Resolve<InVillage::UIButtonActionManager>();
    container->InstantiatePrefab(
        [this](engine::Transform* parent) {
          engine::GameObject* canvas = engine::ui::CreateUIObject("canvas", parent);
          canvas->AddComponent<engine::ui::Canvas>();
          bar = InGameUI::UIBuildingDownPanelManager::CreateOn(canvas);
          panel = InGameUI::UIBuildingPanelManager::CreateOn(canvas);
          return canvas;
        },
        nullptr);
    listeners.push_back(upgradeHub->OnBuildingUpgradeCancelAction.Add([this](Category category, int type) {
      cancelNews.push_back({category, type});
    }));
    listeners.push_back(upgradeHub->OnBuildingGemEndAction.Add([this](int id) { gemEnds.push_back(id); }));
    listeners.push_back(upgradeHub->OnBuildingBuildEndAction.Add([this](Category, int) { ++buildEnds; }));
    listeners.push_back(
        buttonHub->OnOpenBuildingPanel.Add([this](SharedData*, PanelType type) { panelOpens.push_back(type); }));
    listeners.push_back(buttonHub->OnCloseBuildingDownPanel.Add([this] { ++barCloses; }));
    listeners.push_back(
        panelHub->OnPanelCloseButtonClick.Add([this](InVillage::UIPanelEnum type) { panelCloses.push_back(type); }));
    // Plenty of room in both storages unless a case says otherwise.
    SetCurrency(CurrencyType::Gold, 0, 100000);
    SetCurrency(CurrencyType::Elixir, 0, 100000);
  }

  // The gold collector's price and build time of `level` in the tables the next buildings copy.
  void SetCollectorLevel(int level, int cost, int buildSeconds, CurrencyType currency = CurrencyType::Elixir) {
    for (auto& entry : tables.resourcesBuildingStaticData.resourcesData)
      if (static_cast<int>(entry.buildingResourcesType) == kGoldCollector) {
        auto& common = entry.resourcesLevelData.at(static_cast<size_t>(level - 1)).buildingCommonContentStaticData;
        common.costStaticData = {{currency, cost}};
        common.buildTime = {0, 0, 0, buildSeconds};
      }
  }
  void SetHutBuildTime(int seconds) {
    for (auto& row : tables.uniquesBuildingStaticData.hutBuildingStaticData.levelData)
      row.buildTime = {0, 0, 0, seconds};
  }

  // A gold collector at `cell` with the stand-in parts; a construction or
  // upgrade started `secondsAgo` when asked.
  enum class Job { None, Construction, Upgrade };
  VillageBuilding* Collector(Job job = Job::None, int secondsAgo = 0, Cell cell = {20, 20}) {
    auto record = Record(kGoldCollector, 1, cell.x, cell.y);
    if (job == Job::Construction) record->commonContent.buildDate = DateFromNow(-secondsAgo);
    if (job == Job::Upgrade) record->commonContent.upgradeDate = DateFromNow(-secondsAgo);
    VillageBuilding* b = Load(record, [](engine::GameObject* g) {
      g->AddComponent<StubUpgrade>();
      g->AddComponent<StubRunner>();
    });
    if (job == Job::Upgrade) Upgrade(b)->IsInUpgradeProcess = true;
    grid->BuildProcess(cell, *b->buildingTypeData);
    return b;
  }
  VillageBuilding* BuilderHut(Cell cell, bool underConstruction = false) {
    auto record = Record(kHut, 1, cell.x, cell.y);
    if (underConstruction) record->commonContent.buildDate = DateFromNow(0);
    VillageBuilding* b = Load(record, [](engine::GameObject* g) { g->AddComponent<StubRunner>(); });
    grid->BuildProcess(cell, *b->buildingTypeData);
    return b;
  }
  static StubUpgrade* Upgrade(VillageBuilding* b) { return b->GetComponent<StubUpgrade>(); }
  static int Id(VillageBuilding* b) { return b->SharedData()->DynamicData->commonContent.uniqueId; }

  static bool Shows(engine::ui::Button* button) { return button && button->gameObject()->activeSelf(); }
  // Which of upgrade, gem finish and cancel the bar shows.
  std::vector<bool> BarButtons() const {
    return {Shows(bar->upgradeButton), Shows(bar->upgradeEndButton), Shows(bar->upgradeCancelButton)};
  }
  void Select(VillageBuilding* b) { buttonHub->OnOpenBuildingDownPanel.Invoke(b->SharedData()); }
  bool MapHolds(const BuildingContentPtr& record) const {
    for (const auto& r : *map->BuildingMapData().content)
      if (r == record) return true;
    return false;
  }

  Global::Data::GemDataProvider* gems = nullptr;
  InVillage::Map::GameGrid* grid = nullptr;
  InVillage::UIBuildingButtonActionManager* buttonHub = nullptr;
  InVillage::UIButtonActionManager* panelHub = nullptr;
  InGameUI::UIBuildingDownPanelManager* bar = nullptr;
  InGameUI::UIBuildingPanelManager* panel = nullptr;
  std::vector<std::pair<Category, int>> cancelNews;
  std::vector<int> gemEnds;
  int buildEnds = 0;
  std::vector<PanelType> panelOpens;
  int barCloses = 0;
  std::vector<InVillage::UIPanelEnum> panelCloses;
};
