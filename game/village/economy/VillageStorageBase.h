// A storage part of a gold or elixir storage or of the town hall: the
// building's own capacity (from its level) and its saved stored amount, kept
// current across construction and upgrades. The player's total capacity is
// the currency data's; this part only mirrors its building's share.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/village/buildings/VillageBuildingPart.h"
#include "game/village/economy/IVillageBuildingStorage.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace Global::Data {
struct BuildingResourcesContentDynamicData;
}

namespace InVillage::Buildings {

class VillageStorageBase : public VillageBuildingPart, public IVillageBuildingStorage {
 public:
  void BuildInitialize(engine::Vector2Int midPoint) override;
  void LoadInitialize(engine::Vector2Int midPoint) override;
  void OnCompleteBuild() override;

  int Capacity() const override { return _capacity; }
  void SetCapacity(int value) override { _capacity = value; }
  int StoredAmount() const override { return storedAmount; }
  // Also writes the record's field (the hall's elixir part: the secondary
  // one), then raises OnUpdateStorageAmount.
  void SetStoredAmount(int value) override;
  Global::Data::CurrencyType CurrencyType() const override { return _currencyType; }
  void SetCurrencyType(Global::Data::CurrencyType value) override { _currencyType = value; }
  VillageCurrencyManager* CurrencyManager() const override { return _currencyManager; }
  void SetCurrencyManager(VillageCurrencyManager* value) override { _currencyManager = value; }
  void Construct(VillageCurrencyManager* currencyManager) override { SetCurrencyManager(currencyManager); }
  // Nothing: a storage's amount is not moved by hand.
  void Collect() override {}

  bool IsTownHall() const { return isTownHall; }
  bool IsTownHallAndElixirStorage() const { return isTownHall && isElixirStorage; }
  int GetEmptyCapacity() const { return _capacity - storedAmount; }
  void FillMax();
  void Initialize() { OnInitialize(); }

  engine::Event<> OnUpdateStorageAmount;

  // Authored on the template.
  bool isTownHall = false;
  bool isElixirStorage = false;

 protected:
  // Sets the currency and capacity, then the stored amount from the record.
  virtual void OnInitialize() = 0;
  // The resource table's capacity of the record's level (0, logged, without a row).
  int ResourcesCapacity() const;
  // The town-hall table's capacity of the record's level (0, logged, without a row).
  int HallCapacity() const;
  // The record's resources content, made when missing.
  Global::Data::BuildingResourcesContentDynamicData& ResourcesContent() const;

 private:
  void OnCompleteBuildProcessHandler() { OnInitialize(); }
  void OnBuildUpgradeEndHandler();
  void SubscribeUpgradeEnd();
  void SubscribeCompleteBuild();

  int storedAmount = 0;
  int _capacity = 0;
  Global::Data::CurrencyType _currencyType = Global::Data::CurrencyType::Gold;
  VillageCurrencyManager* _currencyManager = nullptr;
  engine::Subscription _upgradeEndHandler;
  engine::Subscription _completeBuildHandler;
};

}  // namespace InVillage::Buildings
