// The player profile (the Profile panel): the first soldier kinds with their
// levels, unlocked by the barracks level, and the player's name.
#pragma once

#include <functional>
#include <map>

#include "game/common/BarracksSoldier.h"
#include "game/interface/UIPanelActivateControllerBase.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace Global::Data {
class GameDataContainer;
class SoldierDynamicDataProvider;
class SoldierTypeDataProvider;
}  // namespace Global::Data

namespace PlayFabSystems::Login {
class PlayFabLoginManager;
}

namespace InGameUI {

class SoldierProfileItemController;

// Barbarian, Archer, Giant and Goblin: kind k is unlocked while k is below
// the barracks level (1 without a barracks).
class TownHallAndUnitArea {
 public:
  using SoldierPrefab = std::function<SoldierProfileItemController*(engine::Transform*, Global::Data::BarracksSoldier)>;
  static constexpr int kShownKinds = 4;

  void CustomInject(Global::Data::GameDataContainer* gameDataContainer) { _gameDataContainer = gameDataContainer; }
  void Init();
  int GetBarracksLevel() const;
  // Made under soldierContainer on first use, then kept.
  SoldierProfileItemController* GetSoldierItem(Global::Data::BarracksSoldier kind);
  // The kind's first level record; 1 without one.
  int GetSoldierLevel(Global::Data::BarracksSoldier kind) const;

  // Authored.
  engine::Transform* soldierContainer = nullptr;
  SoldierPrefab soldierPrefab;
  int barracksBuildingID = 30;

 private:
  std::map<Global::Data::BarracksSoldier, SoldierProfileItemController*> _soldierItem;
  Global::Data::GameDataContainer* _gameDataContainer = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldierProvider = nullptr;
  Global::Data::SoldierTypeDataProvider* _typeDataProvider = nullptr;
};

// The player's display name from the last login; the star count is not kept.
class NameAndClanArea {
 public:
  void CustomInject(PlayFabSystems::Login::PlayFabLoginManager* loginManager) { _loginManager = loginManager; }
  void Init() { SetPlayerName(); }
  // Without a login the texts keep what they show.
  void SetPlayerName();
  void SetStarCount() {}

  // Authored.
  engine::ui::Text* nameText = nullptr;
  engine::ui::Text* totalStarCountText = nullptr;
  engine::ui::Text* mainNameText = nullptr;

 private:
  PlayFabSystems::Login::PlayFabLoginManager* _loginManager = nullptr;
};

class PlayerProfileManager final : public UIPanelActivateControllerBase {
 public:
  // The login manager fills the name area at each opening.
  void Construct(PlayFabSystems::Login::PlayFabLoginManager* loginManager,
                 Global::Data::GameDataContainer* gameDataContainer);
  void PreparePanel() { townHallAndUnitArea.Init(); }

  TownHallAndUnitArea townHallAndUnitArea;
  NameAndClanArea nameAndClanArea;

 protected:
  void Start() override;
  void OnOpenPanel() override;
  void OnClosePanel() override {}
};

}  // namespace InGameUI
