/*
 * Keeps the camps in a list of weak references and computes its totals from the live ones at each
 * call, so no sum can go stale. Changes to the registry update the list first and then tell the
 * hub, which lets a listener that asks for totals see the new state. Housing and freeing soldiers
 * change only the camps' own amounts and tell the hub nothing.
 */
#include "game/village/army/VillageArmyCampProvider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "game/village/army/VillageArmyCamp.h"
#include "game/village/army/VillageBarracks.h"
#include "game/village/hubs/UIArmyActionManager.h"

namespace InVillage {

void VillageArmyCampProvider::Construct(UIArmyActionManager* armyActionManager) {
  _armyActionManager = armyActionManager;
}

std::vector<VillageArmyCampProvider::VillageArmyCamp*> VillageArmyCampProvider::Camps() const {
  std::vector<VillageArmyCamp*> out;
  for (const auto& entry : _camps)
    if (auto* camp = entry.camp.get()) out.push_back(camp);
  return out;
}

void VillageArmyCampProvider::RaiseCapacityChanged() {
  if (_armyActionManager) _armyActionManager->OnUpdateArmyCampCapacity();
}

void VillageArmyCampProvider::AssignCamp(VillageArmyCamp* villageArmyCamp) {
  if (!villageArmyCamp) return;
  CampEntry entry{villageArmyCamp, {}};
  entry.transportHandler = villageArmyCamp->OnChangeTransport.Add(
      [this](engine::Vector3 oldPos, engine::Vector3 newPos) { OnChangeTransportArmyCampHandler(oldPos, newPos); });
  _camps.push_back(std::move(entry));
  RaiseCapacityChanged();
}

void VillageArmyCampProvider::AssignBarrack(VillageBarracks* villageBarracks) {
  // There is one slot, so a later barracks replaces the earlier one.
  _barracks = villageBarracks;
  RaiseCapacityChanged();
}

void VillageArmyCampProvider::RemoveCamp(VillageArmyCamp* villageArmyCamp) {
  // Entries whose camp has already died are swept out too, so the size is compared to raise the
  // change only if something really went.
  const auto before = _camps.size();
  // An erased entry's subscription ends with it.
  std::erase_if(_camps,
                [villageArmyCamp](const CampEntry& e) { return !e.camp.alive() || e.camp.get() == villageArmyCamp; });
  if (_camps.size() != before) RaiseCapacityChanged();
}

void VillageArmyCampProvider::RemoveBarrack(VillageBarracks* villageBarracks) {
  // Only the barracks now held may clear the slot; one that was replaced leaves its successor in
  // place.
  if (!villageBarracks || _barracks.get() != villageBarracks) return;
  _barracks.reset();
  RaiseCapacityChanged();
}

int VillageArmyCampProvider::GetAllSoldierCapacity() const {
  int sum = 0;
  for (auto* camp : Camps()) sum += camp->HavingSoldiersAmount();
  return sum;
}

int VillageArmyCampProvider::GetEmptyCapacity() const {
  int sum = 0;
  // An overfull camp counts negatively: 10 free in one and -4 in another give 6.
  for (auto* camp : Camps()) sum += camp->GetEmptyCapacity();
  return sum;
}

int VillageArmyCampProvider::GetTotalCapacity() const {
  int sum = 0;
  for (auto* camp : Camps()) sum += camp->Capacity();
  return sum;
}

bool VillageArmyCampProvider::GetSuitableCamp(int totalSoldierCapacityAmount, VillageArmyCamp*& camp) {
  camp = nullptr;
  for (auto* candidate : Camps()) {
    // This call also refreshes the camp's cached capacity, which the setter below clamps to. With
    // 3 and 10 free, a request for 5 skips the first camp and leaves 5 free in the second.
    if (candidate->GetEmptyCapacity() < totalSoldierCapacityAmount) continue;
    candidate->SetHavingSoldiersAmount(candidate->HavingSoldiersAmount() + totalSoldierCapacityAmount);
    camp = candidate;
    return true;
  }
  return false;
}

void VillageArmyCampProvider::RemoveSoldierInCamp(int soldierCapacityAmount) {
  // From the fullest camp first, the rest from the next fullest: a camp
  // never goes below 0, so no space is lost to the capacity clamp.
  int left = soldierCapacityAmount;
  // With 4 and 10 housed, freeing 12 takes 10 from the second camp, then 2 from the first, leaving
  // 2 and 0. An amount of 0 or less changes nothing.
  while (left > 0) {
    VillageArmyCamp* fullest = nullptr;
    for (auto* camp : Camps())
      if (camp->HavingSoldiersAmount() > 0 &&
          (!fullest || camp->HavingSoldiersAmount() > fullest->HavingSoldiersAmount()))
        fullest = camp;
    // All camps are empty, so the rest of the amount is dropped; without this exit the loop would
    // not end.
    if (!fullest) break;
    const int taken = std::min(left, fullest->HavingSoldiersAmount());
    fullest->SetHavingSoldiersAmount(fullest->HavingSoldiersAmount() - taken);
    left -= taken;
  }
}

engine::Vector3 VillageArmyCampProvider::GetBarackPosition() const {
  auto* barracks = _barracks.get();
  return barracks ? barracks->transform()->position() : engine::Vector3::zero();
}

bool VillageArmyCampProvider::HaveEnoughCapacity(int capacity) const {
  const auto camps = Camps();
  // The space must be free in a single camp: two camps with 3 free each do not have enough for 5.
  return std::any_of(camps.begin(), camps.end(),
                     [capacity](VillageArmyCamp* camp) { return camp->GetEmptyCapacity() >= capacity; });
}

void VillageArmyCampProvider::OnChangeTransportArmyCampHandler(engine::Vector3 /*oldStaticPos*/,
                                                               engine::Vector3 /*newStaticPos*/) {}

}  // namespace InVillage
