/*
 * Wraps the currency record as a save item: it parses and dumps the record, passes balance changes
 * to it and raises an event after them. Capacities are summed from the village map's storages and
 * its town hall, so both references must be set and the map loaded before a load, a clean start or
 * a capacity update. Those three compute the capacities before they write to the record, so a
 * throw leaves it as it was. Paid transaction ids live in the same record, from the payout through
 * the write that saves them to their removal.
 */
#include "game/data/dynamic/CurrencyDataProvider.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Errors.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/save/LocalDataJson.h"
#include "game/data/save/SourceDataError.h"
#include "game/data/static/BuildingStaticDataWriter.h"

namespace Global::Data {

namespace {
using GameDataLocalSystem::GameLocalDataItemType;
using GameDataLocalSystem::SourceDataError;

constexpr int kCleanGold = 500;
constexpr int kCleanElixir = 500;

// Cuts only the upper end: a total above 2147483647 becomes 2147483647 instead of wrapping in the
// cast.
int32_t ToCapacity(int64_t sum) {
  return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// The room of every storage of one kind, at its level.
int64_t StorageRoom(const std::vector<BuildingContentPtr>& storages, BuildingResources kind,
                    const ResourcesBuildingStaticData& tables) {
  // 64-bit so that adding up many storages does not overflow before ToCapacity cuts the total. No
  // storages give 0.
  int64_t sum = 0;
  for (const BuildingContentPtr& storage : storages) {
    try {
      sum += tables.GetResourcesLevelData(kind, storage->commonContent.level).resourcesSpecificData.capacity;
    } catch (const engine::LookupError& e) {
      // Reported as an error of the map item, with the storage kind and level, so that the message
      // points to the save data and not just to a failed table lookup.
      throw SourceDataError(GameLocalDataItemType::BuildingMapData,
                            "the currency capacities cannot be computed from the village map: a " +
                                engine::EnumName(kind) + " at level " + std::to_string(storage->commonContent.level) +
                                " (" + e.what() + ")");
    }
  }
  return sum;
}
}  // namespace

std::pair<int32_t, int32_t> CurrencyDataProvider::ComputeCapacities() const {
  // An unset reference is a setup error and throws LookupError, unlike the SourceDataError used
  // for a map the tables do not fit.
  if (!buildingDynamicDataProvider || !buildingStaticDataWriter)
    throw engine::LookupError("'" + name() + "' needs the village map and the building balance tables");
  const BuildingMapDynamicData& map = buildingDynamicDataProvider->BuildingMapData();
  const BuildingStaticData& tables = buildingStaticDataWriter->Data();
  const int64_t goldSum =
      StorageRoom(map.GetGoldStorages(), BuildingResources::GoldStorage, tables.resourcesBuildingStaticData);
  const int64_t elixirSum =
      StorageRoom(map.GetElixirStorages(), BuildingResources::ElixirStorage, tables.resourcesBuildingStaticData);
  const int hallLevel = map.GetHallLevel();
  const auto& hallTable = tables.hallBuildingStaticData.hallBuildingLevelContent;
  // Levels count from 1, table rows from 0. Testing below 1 first keeps the cast from turning a
  // negative level into a huge number. With 10 rows, level 10 reads row 9 and level 11 throws.
  if (hallLevel < 1 || static_cast<size_t>(hallLevel) > hallTable.size())
    throw SourceDataError(GameLocalDataItemType::BuildingMapData,
                          hallLevel == 0 ? std::string("the village map has no town hall, which the currency "
                                                       "capacities need")
                                         : "the village map's town hall is at level " + std::to_string(hallLevel) +
                                               ", which the balance tables lack");
  const int64_t hallCapacity = hallTable[static_cast<size_t>(hallLevel - 1)].commonContent.capacity;
  // The hall's room counts in full for both currencies: gold storages of 1000, no elixir storage
  // and a hall of 500 give 1500 and 500.
  return {ToCapacity(goldSum + hallCapacity), ToCapacity(elixirSum + hallCapacity)};
}

std::string CurrencyDataProvider::GetDataJson() const { return engine::json::Dump(currencyData.ToJson()); }

void CurrencyDataProvider::LoadDataJson(const std::string& data) {
  Global::Data::CurrencyData parsed;
  parsed.FromJson(GameDataLocalSystem::LocalDataJson::ParseRecord(data));
  // The saved capacities give way to the map's, which is loaded first.
  auto [goldCapacity, elixirCapacity] = ComputeCapacities();
  parsed.goldCapacity = goldCapacity;
  parsed.elixirCapacity = elixirCapacity;
  // The member is first touched here, so a parse or capacity error above leaves the old record in
  // place.
  currencyData = parsed;
  // Ids that were just read from the file are in it already, so they count as saved without
  // waiting for a write.
  currencyData.transactions.MarkHeldSaved();
  onDataUpdated_.Invoke();
}

// The ids of paid transactions are not cleared, so a payment already noted stays known.
void CurrencyDataProvider::CreateCleanData() {
  auto [goldCapacity, elixirCapacity] = ComputeCapacities();
  currencyData.gold = kCleanGold;
  currencyData.elixir = kCleanElixir;
  currencyData.goldCapacity = goldCapacity;
  currencyData.elixirCapacity = elixirCapacity;
  onDataUpdated_.Invoke();
}

void CurrencyDataProvider::UpdateCapacityAndStorages() {
  auto [goldCapacity, elixirCapacity] = ComputeCapacities();
  currencyData.goldCapacity = goldCapacity;
  currencyData.elixirCapacity = elixirCapacity;
  onDataUpdated_.Invoke();
}

void CurrencyDataProvider::AddCurrency(CurrencyType currencyType, int amount) {
  currencyData.AddCurrency(currencyType, amount);
  onDataUpdated_.Invoke();
}

void CurrencyDataProvider::AddTransaction(const std::string& id) {
  currencyData.transactions.Add(id);
  onDataUpdated_.Invoke();
}

void CurrencyDataProvider::RemoveTransaction(const std::string& id) {
  if (currencyData.transactions.Remove(id)) onDataUpdated_.Invoke();
}

void CurrencyDataProvider::OnDataSaved(const std::string& data) {
  // Takes the text that was written, not the current record: an id added after that text was made
  // stays unsaved until a later write. Marking comes before the event so that listeners see the
  // new state.
  currencyData.transactions.MarkSaved(data);
  transactionsSaved_.Invoke();
}

void CurrencyDataProvider::FillCurrencies() {
  currencyData.FillCurrencies();
  onDataUpdated_.Invoke();
}

bool CurrencyDataProvider::TryPurchase(CurrencyType currencyType, int amount) {
  if (!currencyData.TryPurchase(currencyType, amount)) return false;
  onDataUpdated_.Invoke();
  return true;
}

void CurrencyDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("buildingDynamicDataProvider"); it != json.end())
    buildingDynamicDataProvider = reader.Ref<BuildingDynamicDataProvider>(*it);
  if (auto it = json.find("buildingStaticDataWriter"); it != json.end())
    buildingStaticDataWriter = reader.Ref<BuildingStaticDataWriter>(*it);
  engine::json::Read(json, "currencyData", currencyData);
}

}  // namespace Global::Data
