// The village scene's one entry point for gold and elixir. It keeps no balance
// of its own (the currency data does, and saves it); it adds the rules on top:
// adding stays within the free storage room, a collect request empties every
// working collector of that currency as far as the room allows, and the loot
// of the last battle is taken in once when the village is rebuilt.
//
// One plain instance per village scene. Collectors register while they work
// and leave when they are destroyed, so the registry never names a dead one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/common/CurrencyType.h"
#include "game/village/buildings/IVillageCurrencyHook.h"

namespace Core {
class AudioManager;
}
namespace Global::Data {
class CurrencyDataProvider;
class GameDataContainer;
class StolenCurrenciesHolder;
}  // namespace Global::Data

namespace InVillage::Buildings {
class VillageCollectorBase;
}

namespace InVillage {

class VillageCurrencyManager final : public Buildings::IVillageCurrencyHook {
 public:
  using CurrencyType = Global::Data::CurrencyType;
  using VillageCollectorBase = Buildings::VillageCollectorBase;

  VillageCurrencyManager() = default;
  ~VillageCurrencyManager() override = default;
  VillageCurrencyManager(const VillageCurrencyManager&) = delete;
  VillageCurrencyManager& operator=(const VillageCurrencyManager&) = delete;

  void Construct(Global::Data::GameDataContainer* gameDataContainer,
                 Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder, Core::AudioManager* audioManager);

  // A collector that started producing; raises OnUpdateCollectors.
  void AddCollector(VillageCollectorBase* collector);
  // A collector that goes (its building was destroyed); raises OnUpdateCollectors
  // when it was registered.
  void RemoveCollector(VillageCollectorBase* collector);
  // The working collectors, in registration order.
  std::vector<VillageCollectorBase*> Collectors() const;

  bool IsStoragesFull(CurrencyType currencyType) const;
  int GetTotalProductPerHour(CurrencyType currencyType) const;
  // Adds as much of `amount` as the free room takes; `remainingAmount` is what
  // did not fit. False (nothing added, remaining 0) when there is no room.
  [[nodiscard]] bool TryCollect(CurrencyType currencyType, int amount, int& remainingAmount);
  [[nodiscard]] bool TryCollect(CurrencyType currencyType, int amount);
  int GetCurrencyAmount(CurrencyType currencyType) const;
  // Empties the collectors of the currency into the balance, unit by unit in
  // registration order when the room is short. With no room at all it shows
  // "Capacity full!" and leaves everything as it was.
  void CollectFromCollector(CurrencyType currencyType);
  // Spends when the balance covers it.
  [[nodiscard]] bool TryPurchase(int decreaseAmount, CurrencyType currencyType);
  // Test aid: both balances to their capacities.
  void FillCurrencies();
  int GetTotalCapacity(CurrencyType currencyType) const;
  // The last battle's loot, within the free room; the rest is dropped and the
  // record is reset to 0.
  void UpdateStolenCurrencies() override;
  // Raises OnUpdateCurrencies (the spawner, once the saved buildings stand).
  void RaiseUpdateCurrencies() override { OnUpdateCurrencies(); }
  // A bought share of the capacity; what does not fit is reported to the player.
  void FillStorages(CurrencyType currencyType, float rewardPercentage);

  // (new amount, old amount, currency) after each add or spend.
  engine::Event<int, int, CurrencyType> OnUpdateCurrency;
  // Some balance or capacity changed (passed on from the currency data).
  engine::Event<> OnUpdateCurrencies;
  // The set of collectors or their production changed.
  engine::Event<> OnUpdateCollectors;

 private:
  void OnUpdateCurrencyDataHandler();
  Global::Data::CurrencyDataProvider* Provider() const;
  std::vector<VillageCollectorBase*> CollectorsOf(CurrencyType currencyType) const;
  static void Notify(const std::string& message);

  // Held weakly: a destroyed collector is skipped even before it has left.
  void CompactCollectors();
  bool IsListed(const VillageCollectorBase* collector) const;

  // In registration order; a collector that leaves leaves an empty hole
  // (O(1): a village unload removes every collector), compacted once the
  // holes make up half of the list.
  struct CollectorEntry {
    VillageCollectorBase* key = nullptr;
    engine::WeakRef<VillageCollectorBase> ref;
  };
  // Each collector holds its place in the list: a village of thousands
  // registers without a hash map.
  std::vector<CollectorEntry> _collectors;
  size_t _collectorHoles = 0;
  Global::Data::StolenCurrenciesHolder* _stolenCurrenciesHolder = nullptr;
  engine::WeakRef<Global::Data::CurrencyDataProvider> _currencyDataProvider;
  Core::AudioManager* _audioManager = nullptr;
  engine::Subscription _dataUpdatedHandler;
};

}  // namespace InVillage
