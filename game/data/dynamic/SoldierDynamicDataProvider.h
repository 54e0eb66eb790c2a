// The one door to the soldier levels and the deck (not a save item itself):
// level lookups and upgrades, deck saves, and the deck's level records.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/Assets.h"
#include "game/common/BarracksSoldier.h"
#include "game/data/dynamic/Soldier.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"

namespace Global::Data {

class SoldierDynamicDataProvider final : public engine::ScriptableObject {
 public:
  // The level of the first record of that kind. Throws engine::LookupError
  // when none.
  int GetSoldierLevel(BarracksSoldier soldierType) const;
  // The level item's upgrade (which saves), then OnUpdateSoldierLevel.
  void UpgradeSoldier(BarracksSoldier barracksSoldier);
  // Saves the deck after its list was changed, then OnUpdateSoldierDeck.
  void UpdateSoldierDeck();
  // For each kind in the deck, in deck order, its record itself. Throws
  // engine::LookupError for a kind without a record.
  std::vector<SoldierPtr> GetDeckSoldiersLevelData() const;

  Global::Data::SoldierDeck* SoldierDeck() const { return soldierDeck; }
  // The level records' list itself.
  std::vector<SoldierPtr>& SoldierLevelDynamicData() const;
  engine::Event<>& OnUpdateSoldierDeck() { return onUpdateSoldierDeck_; }
  engine::Event<>& OnUpdateSoldierLevel() { return onUpdateSoldierLevel_; }

  // "soldierLevelData" and "soldierDeck" (references).
  void Read(const engine::Json& json, engine::AssetReader& reader) override;

  Global::Data::SoldierLevelDynamicData* soldierLevelData = nullptr;
  Global::Data::SoldierDeck* soldierDeck = nullptr;

 private:
  engine::Event<> onUpdateSoldierDeck_;
  engine::Event<> onUpdateSoldierLevel_;
};

}  // namespace Global::Data
