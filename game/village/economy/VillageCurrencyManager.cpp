/*
 * Moves gold and elixir in and out of the currency data and keeps the list of collectors whose
 * units feed it. A change reads the old amount, lets the provider alter the balance, then raises
 * OnUpdateCurrency with both numbers. The provider is reached through a weak reference set in
 * Construct; while there is none, balance and capacity reads give 0 and changes do nothing. A
 * collect request measures the free room first, then takes units out of the collectors and adds
 * the same number to the balance.
 */
#include "game/village/economy/VillageCurrencyManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Console.h"
#include "game/startup/audio/AudioManager.h"
#include "game/core/audio/GameSoundType.h"
#include "game/core/notifications/ConstNotificationMessages.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/village/economy/CancelRefund.h"
#include "game/village/economy/VillageCollectorBase.h"

namespace InVillage {

using Buildings::VillageCollectorBase;

using Notification::ConstNotificationMessages;

void VillageCurrencyManager::Construct(Global::Data::GameDataContainer* gameDataContainer,
                                       Global::Data::StolenCurrenciesHolder* stolenCurrenciesHolder,
                                       Core::AudioManager* audioManager) {
  _stolenCurrenciesHolder = stolenCurrenciesHolder;
  _audioManager = audioManager;
  // Dropped first, so that a repeated Construct whose container has no provider does not stay
  // subscribed to the earlier one.
  _dataUpdatedHandler.Reset();
  _currencyDataProvider = gameDataContainer->currencyDataProvider;
  if (auto* provider = Provider())
    _dataUpdatedHandler = provider->OnDataUpdated().Add([this] { OnUpdateCurrencyDataHandler(); });
}

Global::Data::CurrencyDataProvider* VillageCurrencyManager::Provider() const { return _currencyDataProvider.get(); }

void VillageCurrencyManager::OnUpdateCurrencyDataHandler() { OnUpdateCurrencies(); }

bool VillageCurrencyManager::IsListed(const VillageCollectorBase* collector) const {
  // The slot is a hint that the key must confirm: an unlisted collector holds the largest size_t,
  // which fails the size check, and the address comparison rejects a slot that now belongs to
  // another entry.
  const size_t slot = collector->_currencySlot;
  return slot < _collectors.size() && _collectors[slot].key == collector;
}

void VillageCurrencyManager::AddCollector(VillageCollectorBase* collector) {
  if (!collector || IsListed(collector)) return;
  collector->_currencySlot = _collectors.size();
  _collectors.push_back({collector, engine::WeakRef<VillageCollectorBase>(collector)});
  OnUpdateCollectors();
}

void VillageCurrencyManager::RemoveCollector(VillageCollectorBase* collector) {
  if (!collector || !IsListed(collector)) return;
  // Just this entry is emptied, so the slots of the others stay valid and the order is kept.
  _collectors[collector->_currencySlot] = {};
  collector->_currencySlot = static_cast<size_t>(-1);
  // Compacts once holes are more than half: with 4 entries the second removal compares 4 > 4 and
  // leaves the list alone, the third compares 6 > 4 and shrinks it to 1.
  if (++_collectorHoles * 2 > _collectors.size()) CompactCollectors();
  OnUpdateCollectors();
}

void VillageCurrencyManager::CompactCollectors() {
  size_t kept = 0;
  for (CollectorEntry& e : _collectors) {
    // A collector freed without leaving is dropped unread.
    if (!e.key || !e.ref.alive()) continue;
    e.key->_currencySlot = kept;
    // The write position never passes the entry being read, so no unread entry is overwritten; the
    // address check keeps an entry from being moved onto itself, which could empty its reference.
    if (&_collectors[kept] != &e) _collectors[kept] = std::move(e);
    ++kept;
  }
  _collectors.resize(kept);
  _collectorHoles = 0;
}

std::vector<VillageCollectorBase*> VillageCurrencyManager::Collectors() const {
  std::vector<VillageCollectorBase*> out;
  out.reserve(_collectors.size() - _collectorHoles);
  for (const CollectorEntry& e : _collectors)
    if (auto* collector = e.ref.get()) out.push_back(collector);
  return out;
}

std::vector<VillageCollectorBase*> VillageCurrencyManager::CollectorsOf(CurrencyType currencyType) const {
  std::vector<VillageCollectorBase*> out;
  for (const CollectorEntry& e : _collectors)
    if (auto* collector = e.ref.get(); collector && collector->CurrencyType() == currencyType) out.push_back(collector);
  return out;
}

bool VillageCurrencyManager::IsStoragesFull(CurrencyType currencyType) const {
  auto* provider = Provider();
  return provider && provider->CurrencyData().IsStoragesFull(currencyType);
}

int VillageCurrencyManager::GetTotalProductPerHour(CurrencyType currencyType) const {
  // Read once a frame after any change, by the interface: no list is built for it.
  int total = 0;
  for (const CollectorEntry& e : _collectors)
    if (auto* collector = e.ref.get(); collector && collector->CurrencyType() == currencyType)
      total += collector->ProductionRate();
  return total;
}

bool VillageCurrencyManager::TryCollect(CurrencyType currencyType, int amount, int& remainingAmount) {
  remainingAmount = 0;
  auto* provider = Provider();
  if (!provider) return false;
  const int old = GetCurrencyAmount(currencyType);
  const int free = provider->CurrencyData().GetEmptyCapacity(currencyType);
  // No room leaves remainingAmount at 0, so a caller that needs to know that nothing was added
  // must look at the result.
  if (free <= 0) return false;
  // With 30 free and 50 offered, 20 is reported back and 30 is added.
  if (free < amount) {
    remainingAmount = amount - free;
    amount = free;
  }
  provider->AddCurrency(currencyType, amount);
  OnUpdateCurrency(GetCurrencyAmount(currencyType), old, currencyType);
  return true;
}

bool VillageCurrencyManager::TryCollect(CurrencyType currencyType, int amount) {
  int remaining = 0;
  return TryCollect(currencyType, amount, remaining);
}

int VillageCurrencyManager::GetCurrencyAmount(CurrencyType currencyType) const {
  auto* provider = Provider();
  return provider ? provider->CurrencyData().GetCurrencyAmount(currencyType) : 0;
}

int VillageCurrencyManager::GetTotalCapacity(CurrencyType currencyType) const {
  auto* provider = Provider();
  return provider ? provider->CurrencyData().GetTotalCapacity(currencyType) : 0;
}

namespace {

// How many units each collector gives when `free` units are taken one at a
// time, pass after pass, in order: every collector gives min(amount, p) for
// the largest p whose passes fit, and the units left over come from the first
// collectors still holding more than p. The same result as walking unit by
// unit, without a loop over every unit.
std::vector<int> RoundRobinShares(const std::vector<int>& amounts, int free) {
  // Sums in 64 bits, since many large amounts can pass the int range.
  auto takenInPasses = [&](int passes) {
    int64_t sum = 0;
    for (int a : amounts) sum += std::min(a, passes);
    return sum;
  };
  int lo = 0;
  int hi = 0;
  for (int a : amounts) hi = std::max(hi, a);
  // Binary search in which lo passes fit and more than hi passes do not. The middle rounds up:
  // with lo 3 and hi 4 it is 4, whereas rounding down would give 3 again and the loop would not
  // end. For amounts 5, 2, 9 and 9 free, mid goes 5, 2, 3, 4 with sums 12, 6, 8, 10, and lo ends
  // at 3.
  while (lo < hi) {
    const int mid = lo + (hi - lo + 1) / 2;
    if (takenInPasses(mid) <= free)
      lo = mid;
    else
      hi = mid - 1;
  }
  std::vector<int> shares;
  // In that example 9 - 8 leaves 1 unit, which goes to the first amount above 3, so the shares are
  // 4, 2, 3. When the amounts add up to more than free, the rest is smaller than the number of
  // collectors still holding more, since one more full pass would not have fit.
  int64_t left = free - takenInPasses(lo);
  for (int a : amounts) {
    int share = std::min(a, lo);
    if (left > 0 && a > lo) {
      ++share;
      --left;
    }
    shares.push_back(share);
  }
  return shares;
}

}  // namespace

void VillageCurrencyManager::CollectFromCollector(CurrencyType currencyType) {
  auto* provider = Provider();
  if (!provider) return;
  const int old = GetCurrencyAmount(currencyType);
  const int free = provider->CurrencyData().GetEmptyCapacity(currencyType);
  const std::vector<VillageCollectorBase*> collectors = CollectorsOf(currencyType);
  int64_t total = 0;
  for (auto* collector : collectors) total += collector->CollectedAmount();

  // No room: nothing moves, and neither the sound nor the effect pretends otherwise.
  if (free <= 0) {
    Notify(ConstNotificationMessages::CAPACITY_FULL);
    return;
  }

  // Everything fits, so each collector that holds something is emptied whole. The total was summed
  // beforehand because the held amounts are gone after OnCollectAllSuccess, and being at most free
  // it also fits the cast to int.
  if (total <= free) {
    for (auto* collector : collectors)
      if (collector->CollectedAmount() != 0) collector->OnCollectAllSuccess();
    (void)TryCollect(currencyType, static_cast<int>(total));  // fits: measured against the room above
  } else {
    std::vector<int> amounts;
    // A negative amount counts as 0, as the share search relies on 0 passes taking nothing.
    for (auto* collector : collectors) amounts.push_back(std::max(0, collector->CollectedAmount()));
    const std::vector<int> shares = RoundRobinShares(amounts, free);
    int taken = 0;
    for (size_t i = 0; i < collectors.size(); ++i) {
      if (shares[i] <= 0) continue;
      collectors[i]->Collect(shares[i]);
      taken += shares[i];
    }
    (void)TryCollect(currencyType, taken);  // fits: the shares add up to the room
  }
  OnUpdateCurrency(GetCurrencyAmount(currencyType), old, currencyType);

  if (_audioManager)
    _audioManager->PlaySfx(currencyType == CurrencyType::Gold ? Core::GameSoundType::CollectGold
                                                              : Core::GameSoundType::CollectFood);
  // Each collector of the currency plays its effect, also one that held nothing or got no share.
  for (auto* collector : collectors) collector->OnCollected();
}

bool VillageCurrencyManager::TryPurchase(int decreaseAmount, CurrencyType currencyType) {
  auto* provider = Provider();
  if (!provider) return false;
  const int old = GetCurrencyAmount(currencyType);
  // A refused purchase ends here, so listeners hear of a spend only when the provider accepted it.
  if (!provider->TryPurchase(currencyType, decreaseAmount)) return false;
  OnUpdateCurrency(GetCurrencyAmount(currencyType), old, currencyType);
  return true;
}

void VillageCurrencyManager::FillCurrencies() {
  auto* provider = Provider();
  if (!provider) return;
  const int oldGold = GetCurrencyAmount(CurrencyType::Gold);
  const int oldElixir = GetCurrencyAmount(CurrencyType::Elixir);
  provider->FillCurrencies();
  OnUpdateCurrency(GetCurrencyAmount(CurrencyType::Gold), oldGold, CurrencyType::Gold);
  OnUpdateCurrency(GetCurrencyAmount(CurrencyType::Elixir), oldElixir, CurrencyType::Elixir);
}

void VillageCurrencyManager::UpdateStolenCurrencies() {
  if (!_stolenCurrenciesHolder) return;
  auto* provider = Provider();
  if (!provider) return;
  const int oldGold = GetCurrencyAmount(CurrencyType::Gold);
  const int oldElixir = GetCurrencyAmount(CurrencyType::Elixir);
  // Asked before the intake: loot that exactly fills a storage leaves no room afterwards, and its
  // gain would then go unannounced.
  const bool goldRoom = provider->CurrencyData().GetEmptyCapacity(CurrencyType::Gold) > 0;
  const bool elixirRoom = provider->CurrencyData().GetEmptyCapacity(CurrencyType::Elixir) > 0;
  // The record's own intake, which a quit before the village loads uses too:
  // loot that finds a full storage is dropped.
  const Global::Data::StolenCurrencyIntake intake = _stolenCurrenciesHolder->TakeInto(*provider);
  // Each currency that had room is announced, even with nothing added.
  if (goldRoom) {
    OnUpdateCurrency(GetCurrencyAmount(CurrencyType::Gold), oldGold, CurrencyType::Gold);
    if (intake.goldDropped > 0)
      engine::Debug::LogWarning("Depo dolu oldugu icin " + std::to_string(intake.goldDropped) +
                                " kadar gold toplanamadi");
  }
  if (elixirRoom) {
    OnUpdateCurrency(GetCurrencyAmount(CurrencyType::Elixir), oldElixir, CurrencyType::Elixir);
    if (intake.elixirDropped > 0)
      engine::Debug::LogWarning("Depo dolu oldugu icin " + std::to_string(intake.elixirDropped) +
                                " kadar elixir toplanamadi");
  }
}

void VillageCurrencyManager::FillStorages(CurrencyType currencyType, float rewardPercentage) {
  int amount = 0;
  // The reward is a fraction of 1: 0.25 of a 10000 capacity offers 2500, and with 1000 free the
  // player is told of 1500. Other currencies offer 0.
  if (currencyType == CurrencyType::Gold || currencyType == CurrencyType::Elixir)
    amount = static_cast<int>(static_cast<float>(GetTotalCapacity(currencyType)) * rewardPercentage);
  // A full storage takes nothing and shows nothing; a partial fill tells what did not fit.
  int left = 0;
  (void)TryCollect(currencyType, amount, left);
  if (left > 0) Notify(CancelRefund::CouldNotBeCollectedMessage(left, currencyType));
}

void VillageCurrencyManager::Notify(const std::string& message) {
  if (auto* sender = Core::StaticNotificationSender::Instance()) sender->MessageSender(message);
}

}  // namespace InVillage
