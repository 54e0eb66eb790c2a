// The versus panel: the full-screen intro between the village and a battle.
// It lives on the loading scene's interface, kept across loads, and is bound
// project-wide, so the village brings it in and the battle scene takes it out.
//
// Bring fills the player's side with the deck's soldier cells, moves the
// strips in, fades the panel in and scales the player's side up; after the
// searching wait the opponent's side scales up too, and Bring completes once
// the move-in sequence has. Hide waits the found time, moves everything out
// and then hides the panel's object, so that nothing of it is left to catch
// the pointer. Each kills the other's running sequence when it makes its own;
// the move out also stops the opponent's scale-in.
// Both moves end with the component (their callers then see cancellation).
#pragma once

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/battle/opponent/FakeData.h"
#include "game/common/BarracksSoldier.h"
#include "game/common/SFXUISound.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
class SoldierTypeDataProvider;
}  // namespace Global::Data

namespace WarZone {

using Global::Data::BarracksSoldier;

class EnemySoldierRankData;
class RankStaticData;

// One soldier cell: the kind's icon, its level and its charge time.
class VSSoldier final : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer);
  // Shows the kind at `level`. (It returns a value so that the container does
  // not take it for an injection method.)
  bool Initialize(BarracksSoldier type, int level);

  BarracksSoldier Type() const { return _type; }

  // Authored.
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* productRateText = nullptr;
  // The kind's name, for the placeholder look.
  engine::ui::Text* nameText = nullptr;

 private:
  Global::Data::SoldierTypeDataProvider* _soliderTypeDataProvider = nullptr;
  BarracksSoldier _type = BarracksSoldier::Barbarian;
};

// The player's side: the rank and one cell per deck soldier, in deck order.
class VSUserPanel final : public engine::MonoBehaviour {
 public:
  void Construct(Global::Data::GameDataContainer* gameDataContainer);
  // Hides every cell, writes the rank, then shows one cell per deck soldier;
  // a deck longer than the cells shows as many as there are cells and warns.
  void LoadPanel();
  // The battle rank writer's sum over the player's map and deck.
  int CalculateUserRank() const;
  // The level of the first level record of the kind; 1 when there is none.
  int GetSoldierLevel(BarracksSoldier type) const;

  // Authored; the icon and the name are the scene's own.
  engine::ui::Image* userIcon = nullptr;
  engine::ui::Text* userName = nullptr;
  engine::ui::Text* userRank = nullptr;
  // The cells are set on the scene, none are made.
  engine::GameObject* soldierPrefab = nullptr;
  engine::Transform* soldierParent = nullptr;
  RankStaticData* rankStaticData = nullptr;
  std::vector<VSSoldier*> vsSoldiers;

 private:
  Global::Data::SoldierDynamicDataProvider* _soldierDynamicDataProvider = nullptr;
  Global::Data::BuildingDynamicDataProvider* _userBuildingDynamicDataProvider = nullptr;
};

// The opponent's side: its icon, name, rank and soldiers. It keeps a copy of
// the opponent, which the battle scene's generator does not outlive.
class VSEnemyPanel final : public engine::MonoBehaviour {
 public:
  // Keeps the opponent, writes its look and rank, then its soldier cells.
  void LoadPanel(const FakeData& fakeData);
  // Hides every cell, then shows one per opponent soldier; more soldiers
  // than cells show as many as there are cells and warn.
  void LoadSoldiers();
  const FakeData& Data() const { return _fakeData; }

  // Authored.
  engine::ui::Image* enemyIcon = nullptr;
  engine::ui::Text* enemyName = nullptr;
  engine::ui::Text* enemyRank = nullptr;
  engine::Transform* soldierParent = nullptr;
  RankStaticData* rankStaticData = nullptr;
  std::vector<VSSoldier*> vsSoldiers;

 private:
  FakeData _fakeData;
};

class VSPanelManager final : public engine::MonoBehaviour {
 public:
  // The move in; completes when it has ended.
  engine::Task<> Bring();
  // The move out; completes when it has ended and the panel is hidden.
  engine::Task<> Hide();
  // Shows the opponent on its side (a copy is kept: the panel outlives the
  // battle scene) and starts the move out without waiting for it.
  void LoadEnemyData(const FakeData& fakeData);
  // The opponent the panel shows (empty before the first one, or without
  // an opponent's side).
  const FakeData& EnemyData() const;
  // A line on the opponent's side in place of the searching label, until
  // the next move in (why the opponent is not the one looked for).
  void ShowNote(const std::string& text);

  bool IsMoving() const { return _sequence.IsActive(); }
  bool IsShown() const;

  // Builds the panel, hidden and moved out, under the canvas: the player's
  // side with kUserCells cells and the rank written from `rankStaticData`,
  // the opponent's with as many cells as the longest band of `bands` lists
  // (kEnemyCells, the authored longest, without them).
  static constexpr int kUserCells = 3;
  static constexpr int kEnemyCells = 4;
  static VSPanelManager* CreateOn(engine::GameObject* canvas, RankStaticData* rankStaticData = nullptr,
                                  const EnemySoldierRankData* bands = nullptr);

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::ui::RectTransform* userPanelParent = nullptr;
  engine::ui::RectTransform* enemyPanelParent = nullptr;
  engine::ui::RectTransform* userPanelBackground = nullptr;
  engine::ui::RectTransform* enemyPanelBackground = nullptr;
  engine::ui::CanvasGroup* commonCanvasGroup = nullptr;
  VSUserPanel* userPanel = nullptr;
  VSEnemyPanel* enemyPanel = nullptr;
  // Shown from the move in until the opponent is known.
  engine::GameObject* searchingLabel = nullptr;
  engine::ui::Text* noteText = nullptr;
  float bringPos = 900;
  float moveInDuration = 0.4f;
  float moveOutDuration = 0.4f;
  float waitSearchingDuration = 1.0f;
  float waitFoundedDuration = 1.0f;
  engine::tween::Ease moveInEase = engine::tween::Ease::OutBack;
  engine::tween::Ease moveOutEase = engine::tween::Ease::InBack;

 protected:
  void OnDestroy() override;

 private:
  void SoundFx(Events::SFXUISound soundType);
  engine::Task<> WaitForSequence(engine::tween::Sequence sequence);

  engine::tween::Sequence _sequence;
  // The opponent's scale-in runs outside the sequence; a move out stops it
  // too, or it would grow the side back after the panel has left.
  engine::tween::Tween _enemyScaleIn;
};

}  // namespace WarZone
