// The currency item of the local save: gold and elixir balances, with the
// capacities derived from the village map's storages and town hall and the
// building balance tables. Every change raises OnDataUpdated.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/common/CurrencyType.h"
#include "game/data/dynamic/CurrencyData.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;

class CurrencyDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  // The saved balances; the capacities are recomputed from the map.
  void LoadDataJson(const std::string& data) override;
  // 500 gold and 500 elixir, capacities from the map.
  void CreateCleanData() override;

  // Recomputes both capacities from the map (balances untouched), then
  // raises OnDataUpdated. Throws GameDataLocalSystem::SourceDataError,
  // changing nothing, when the map has no town hall or a hall or storage
  // level the tables lack.
  void UpdateCapacityAndStorages();
  // Adds without limit (callers keep to the free room); raises the event for
  // any type.
  void AddCurrency(CurrencyType currencyType, int amount);
  void FillCurrencies();
  // Spends when the balance covers it; otherwise changes and raises nothing.
  [[nodiscard]] bool TryPurchase(CurrencyType currencyType, int amount);
  // Notes a store transaction this record pays (raises OnDataUpdated); the
  // payout follows in the same frame, so one write saves both.
  void AddTransaction(const std::string& id);

  // The store transactions this record paid (see PaidTransactions).
  bool HoldsTransaction(const std::string& id) const { return currencyData.transactions.Holds(id); }
  bool IsTransactionSaved(const std::string& id) const { return currencyData.transactions.IsSaved(id); }
  // Drops a delivered transaction's id; raises OnDataUpdated when it was held.
  void RemoveTransaction(const std::string& id);
  // Raised after a write of this record reached the file.
  engine::Event<>& OnTransactionsSaved() { return transactionsSaved_; }
  void OnDataSaved(const std::string& data) override;

  Global::Data::CurrencyData& CurrencyData() { return currencyData; }
  const Global::Data::CurrencyData& CurrencyData() const { return currencyData; }

  // "buildingDynamicDataProvider", "buildingStaticDataWriter" (references)
  // and "currencyData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  BuildingDynamicDataProvider* buildingDynamicDataProvider = nullptr;
  BuildingStaticDataWriter* buildingStaticDataWriter = nullptr;

 private:
  // (gold, elixir) capacities of the current map; throws like UpdateCapacityAndStorages.
  std::pair<int32_t, int32_t> ComputeCapacities() const;

  Global::Data::CurrencyData currencyData;
  engine::Event<> transactionsSaved_;
};

}  // namespace Global::Data
