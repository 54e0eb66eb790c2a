// The gem item of the local save: the count, spent and added by the village
// interface. Every change raises OnDataUpdated.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/data/dynamic/GemData.h"
#include "game/data/save/LocalDataProviderAsset.h"

namespace Global::Data {

class GemDataProvider final : public GameDataLocalSystem::LocalDataProviderAsset {
 public:
  std::string GetDataJson() const override;
  void LoadDataJson(const std::string& data) override;
  // 500 gems.
  void CreateCleanData() override;

  // Spends when the count covers it; otherwise changes and raises nothing.
  [[nodiscard]] bool TrySpendGem(int gem);
  void AddGem(int gem);
  // Adds the gems of a store transaction and notes its id, in one change.
  void AddGem(int gem, const std::string& transactionId);

  // The store transactions this record paid (see PaidTransactions).
  bool HoldsTransaction(const std::string& id) const { return gemData.transactions.Holds(id); }
  bool IsTransactionSaved(const std::string& id) const { return gemData.transactions.IsSaved(id); }
  // Drops a delivered transaction's id; raises OnDataUpdated when it was held.
  void RemoveTransaction(const std::string& id);
  // Raised after a write of this record reached the file.
  engine::Event<>& OnTransactionsSaved() { return transactionsSaved_; }
  void OnDataSaved(const std::string& data) override;
  int GetGem() const { return gemData.gem; }

  // "gemData" (optional).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

 private:
  GemData gemData;
  engine::Event<> transactionsSaved_;
};

}  // namespace Global::Data
