/*
 * Joins two referenced save items, the soldier levels and the deck, behind one object that holds
 * no soldier data itself. Upgrades and deck updates go to the item first, which raises its own
 * event, and only then is the matching event here raised. Read must have set the references before
 * the levels or the deck are used; otherwise a lookup error is thrown.
 */
#include "game/data/dynamic/SoldierDynamicDataProvider.h"

#include "engine/core/Errors.h"
#include "engine/platform/Json.h"

namespace Global::Data {

namespace {
// Turns a null reference into an error that names the owner and the missing item, where a plain
// dereference would be undefined.
template <class T>
T& Required(T* item, const std::string& owner, const char* what) {
  if (!item) throw engine::LookupError("'" + owner + "' has no " + what);
  return *item;
}
}  // namespace

int SoldierDynamicDataProvider::GetSoldierLevel(BarracksSoldier soldierType) const {
  return Required(soldierLevelData, name(), "soldier-level item").GetSoldier(soldierType)->level;
}

void SoldierDynamicDataProvider::UpgradeSoldier(BarracksSoldier barracksSoldier) {
  Required(soldierLevelData, name(), "soldier-level item").UpgradeSoldierLevel(barracksSoldier);
  onUpdateSoldierLevel_.Invoke();
}

void SoldierDynamicDataProvider::UpdateSoldierDeck() {
  Required(soldierDeck, name(), "deck item").OnSoliderDeckUpdated();
  onUpdateSoldierDeck_.Invoke();
}

std::vector<SoldierPtr> SoldierDynamicDataProvider::GetDeckSoldiersLevelData() const {
  const Global::Data::SoldierLevelDynamicData& levels = Required(soldierLevelData, name(), "soldier-level item");
  std::vector<SoldierPtr> out;
  // A null deck list gives an empty result, and a kind chosen twice gives the same record twice.
  if (const auto& deck = Required(soldierDeck, name(), "deck item").Soldiers())
    for (BarracksSoldier kind : *deck) out.push_back(levels.GetSoldier(kind));
  return out;
}

std::vector<SoldierPtr>& SoldierDynamicDataProvider::SoldierLevelDynamicData() const {
  return Required(soldierLevelData, name(), "soldier-level item").Data().content;
}

void SoldierDynamicDataProvider::Read(const engine::Json& json, engine::AssetReader& reader) {
  if (auto it = json.find("soldierLevelData"); it != json.end())
    soldierLevelData = reader.Ref<Global::Data::SoldierLevelDynamicData>(*it);
  if (auto it = json.find("soldierDeck"); it != json.end()) soldierDeck = reader.Ref<Global::Data::SoldierDeck>(*it);
}

}  // namespace Global::Data
