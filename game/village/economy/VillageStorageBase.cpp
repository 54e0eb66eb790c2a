/*
 * Keeps a storage part's capacity and stored amount in step with its building's record. A loaded
 * building that already stands is read at once; one still under construction waits for
 * OnCompleteBuildProcess, and each upgrade end reads again. These reads go through the subclass's
 * OnInitialize, and SetStoredAmount writes the value to the record before its listeners hear of
 * it.
 */
#include "game/village/economy/VillageStorageBase.h"

#include <memory>
#include <string>

#include "game/core/logging/LogSystem.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace InVillage::Buildings {

void VillageStorageBase::BuildInitialize(engine::Vector2Int /*midPoint*/) { SubscribeUpgradeEnd(); }

void VillageStorageBase::LoadInitialize(engine::Vector2Int /*midPoint*/) {
  SubscribeUpgradeEnd();
  if (SharedData() && !SharedData()->IsInBuildProcess())
    OnInitialize();
  else
    SubscribeCompleteBuild();
}

void VillageStorageBase::OnCompleteBuild() { SubscribeCompleteBuild(); }

void VillageStorageBase::SubscribeUpgradeEnd() {
  // The handler check keeps one subscription however often the initialize methods run; a second
  // would reload the values twice for each upgrade.
  if (!SharedData() || _upgradeEndHandler) return;
  _upgradeEndHandler = SharedData()->EventData.OnBuildUpgradeEnd.Add([this] { OnBuildUpgradeEndHandler(); });
}

void VillageStorageBase::SubscribeCompleteBuild() {
  if (!SharedData() || _completeBuildHandler) return;
  _completeBuildHandler =
      SharedData()->EventData.OnCompleteBuildProcess.Add([this] { OnCompleteBuildProcessHandler(); });
}

void VillageStorageBase::OnBuildUpgradeEndHandler() {
  // The new capacity is read first, so listeners of OnUpdateCurrencies find the upgraded value
  // here.
  OnInitialize();
  if (_currencyManager) _currencyManager->OnUpdateCurrencies();
}

void VillageStorageBase::SetStoredAmount(int value) {
  storedAmount = value;
  if (SharedData() && SharedData()->DynamicData) {
    auto& content = ResourcesContent();
    // The hall's elixir part has its own field, so it does not overwrite the amount kept in
    // storedAmount.
    if (IsTownHallAndElixirStorage())
      content.storedAmountSecondary = value;
    else
      content.storedAmount = value;
  }
  OnUpdateStorageAmount();
}

void VillageStorageBase::FillMax() { SetStoredAmount(_capacity); }

Global::Data::BuildingResourcesContentDynamicData& VillageStorageBase::ResourcesContent() const {
  auto& record = *SharedData()->DynamicData;
  if (!record.resourcesContent)
    record.resourcesContent = std::make_shared<Global::Data::BuildingResourcesContentDynamicData>();
  return *record.resourcesContent;
}

int VillageStorageBase::ResourcesCapacity() const {
  const auto* row = SharedData() ? SharedData()->GetResourcesLevelData(this) : nullptr;
  return row ? row->capacity : 0;
}

int VillageStorageBase::HallCapacity() const {
  if (!SharedData() || !SharedData()->DynamicData) return 0;
  const auto& rows = SharedData()->StaticTables().hallBuildingStaticData.hallBuildingLevelContent;
  const int level = SharedData()->DynamicData->commonContent.level;
  // Levels start at 1 and rows at index 0: level 3 reads rows[2], while level 0 or one past the
  // last row gives 0.
  if (level < 1 || static_cast<size_t>(level) > rows.size()) {
    Core::LogSystem::LogError("Building", "No town hall row for level " + std::to_string(level), this);
    return 0;
  }
  return rows[static_cast<size_t>(level - 1)].commonContent.capacity;
}

}  // namespace InVillage::Buildings
