/*
 * Fills the profile panel from live game data and the login result. Construct only hands the
 * sources to the two areas; their Init methods read them, so it has to run before Start or an
 * opening for anything to appear. Start prepares the soldier items, and each opening refreshes
 * them and the name. Items are created once and reused, which makes repeating Init cheap and free
 * of duplicates.
 */
#include "game/interface/PlayerProfileManager.h"

#include "engine/core/Errors.h"
#include "engine/ui/Text.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/interface/SoldierProfileItemController.h"
#include "game/online/login/PlayFabLoginManager.h"

namespace InGameUI {

using Global::Data::BarracksSoldier;

void TownHallAndUnitArea::Init() {
  if (!_gameDataContainer) return;
  // Fetched from the container at each Init, so a provider set there after the injection is picked
  // up at the next opening.
  _soldierProvider = _gameDataContainer->soldierDynamicDataProvider;
  _typeDataProvider = _gameDataContainer->soliderTypeDataProvider;
  const int barracks = GetBarracksLevel();
  for (int value = 0; value < kShownKinds; ++value) {
    const auto kind = static_cast<BarracksSoldier>(value);
    SoldierProfileItemController* item = GetSoldierItem(kind);
    if (!item) continue;
    if (_typeDataProvider) {
      try {
        item->SetTypeData(_typeDataProvider->GetData(kind));
      } catch (const engine::LookupError&) {
        // A kind the catalogue lacks keeps its pictures.
      }
    }
    // With barracks level 2, kinds 0 and 1 show their levels while 2 and 3 are locked. From level
    // 4 on, all four are open.
    if (value < barracks)
      item->SetSoldierLevelText(GetSoldierLevel(kind));
    else
      item->SetLocked(true);
  }
}

int TownHallAndUnitArea::GetBarracksLevel() const {
  // Each fallback here is 1, not 0, which leaves kind 0 unlocked when there is no barracks record
  // to read.
  if (!_gameDataContainer || !_gameDataContainer->userBuildingDynamicDataProvider) return 1;
  Global::Data::BuildingContentPtr record;
  if (!_gameDataContainer->userBuildingDynamicDataProvider->GetBuildingData(barracksBuildingID, record) || !record)
    return 1;
  return record->commonContent.level;
}

SoldierProfileItemController* TownHallAndUnitArea::GetSoldierItem(BarracksSoldier kind) {
  auto it = _soldierItem.find(kind);
  if (it != _soldierItem.end()) return it->second;
  if (!soldierPrefab || !soldierContainer) return nullptr;
  SoldierProfileItemController* item = soldierPrefab(soldierContainer, kind);
  // A null from the prefab isn't remembered, so the next call tries to create the item again.
  if (item) _soldierItem[kind] = item;
  return item;
}

int TownHallAndUnitArea::GetSoldierLevel(BarracksSoldier kind) const {
  if (!_soldierProvider || !_soldierProvider->soldierLevelData) return 1;
  // Null entries are skipped and the first match wins, so a later record of the same kind has no
  // effect.
  for (const auto& soldier : _soldierProvider->SoldierLevelDynamicData())
    if (soldier && soldier->soldierType == kind) return soldier->level;
  return 1;
}

void NameAndClanArea::SetPlayerName() {
  // The login result, its payload, the profile and the name can each be absent, and both texts are
  // written only once all four are there.
  if (!_loginManager || !_loginManager->result) return;
  const auto& payload = _loginManager->result->InfoResultPayload;
  if (!payload || !payload->PlayerProfile || !payload->PlayerProfile->DisplayName) return;
  const std::string& name = *payload->PlayerProfile->DisplayName;
  if (nameText) nameText->text = name;
  if (mainNameText) mainNameText->text = name;
}

void PlayerProfileManager::Construct(PlayFabSystems::Login::PlayFabLoginManager* loginManager,
                                     Global::Data::GameDataContainer* gameDataContainer) {
  townHallAndUnitArea.CustomInject(gameDataContainer);
  nameAndClanArea.CustomInject(loginManager);
}

void PlayerProfileManager::Start() { townHallAndUnitArea.Init(); }

void PlayerProfileManager::OnOpenPanel() {
  townHallAndUnitArea.Init();
  nameAndClanArea.Init();
}

}  // namespace InGameUI
