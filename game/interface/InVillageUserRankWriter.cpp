/*
 * Keeps a text showing the player's combat power in step with buildings, soldier levels and the
 * deck. Provider events only raise a flag through UpdateRank; Refresh does the work, run from
 * Start, Update and Rank(), so a caller of Rank() gets a current figure even before the frame's
 * update. Construct and OnEnable may come in either order, since whichever runs second makes the
 * subscriptions.
 */
#include "game/interface/InVillageUserRankWriter.h"

#include "engine/core/Transform.h"
#include "engine/tween/To.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/battle/opponent/UIRankWriter.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"

namespace InGameUI {

void InVillageUserRankWriter::Construct(Global::Data::GameDataContainer* gameDataContainer) {
  if (!gameDataContainer) return;
  _buildings = gameDataContainer->userBuildingDynamicDataProvider;
  _soldiers = gameDataContainer->soldierDynamicDataProvider;
  // Enabled before the injection: listen now.
  if (isActiveAndEnabled() && _subscriptions.empty()) OnEnable();
}

void InVillageUserRankWriter::OnEnable() {
  // Emptied first so that a repeated call can't leave two listeners on the same event.
  _subscriptions.clear();
  if (_buildings) _subscriptions.push_back(_buildings->OnDataUpdated().Add([this] { UpdateRank(); }));
  if (_soldiers) {
    _subscriptions.push_back(_soldiers->OnUpdateSoldierLevel().Add([this] { UpdateRank(); }));
    _subscriptions.push_back(_soldiers->OnUpdateSoldierDeck().Add([this] { UpdateRank(); }));
  }
}

void InVillageUserRankWriter::Start() {
  UpdateRank();
  Refresh();
}

void InVillageUserRankWriter::Update() { Refresh(); }

void InVillageUserRankWriter::OnDisable() {
  _subscriptions.clear();
  if (_sequence.IsActive()) _sequence.Kill(true);
}

void InVillageUserRankWriter::OnDestroy() {
  if (_sequence.IsActive()) _sequence.Kill();
}

int InVillageUserRankWriter::CalculateUserRank() const {
  return WarZone::UIRankWriter::CalculateUserRank(rankStaticData, _buildings, _soldiers);
}

void InVillageUserRankWriter::Write(int value) {
  if (rankText) rankText->text = "CP " + std::to_string(value);
}

void InVillageUserRankWriter::UpdateRank() { _changed = true; }

void InVillageUserRankWriter::Refresh() {
  if (!_changed) return;
  _changed = false;
  const int figure = CalculateUserRank();
  // Zero stands for "no figure yet", so there is nothing to count from and the text is written
  // directly.
  if (_rank == 0) {
    _rank = figure;
    Write(_rank);
    return;
  }
  // A count still running has to stop, or it would go on writing its own numbers over the new
  // ones.
  if (_sequence.IsActive()) _sequence.Kill();
  const int start = _rank;
  const int end = figure;
  // Set ahead of the animation: going from 120 to 150, Rank() answers 150 at once while the text
  // is still counting.
  _rank = end;
  _sequence = engine::tween::Sequence::Create();
  engine::tween::Tween count = engine::tween::Count(
      start, end, kCountSeconds, [this](int value) { Write(value); }, this);
  count.SetEase(engine::tween::Ease::OutCubic).OnComplete([this, end] {
    _rank = end;
    Write(end);
  });
  _sequence.Append(count);
  if (rankText) {
    engine::Transform* text = rankText->transform();
    _sequence.Join(engine::tween::Scale(text, kPulseScale, kPulseSeconds));
    // Growing takes 0.7 s and shrinking 0.3 s, so the pulse ends together with the 1 s count.
    _sequence.Insert(kPulseSeconds, engine::tween::Scale(text, 1.0f, kBackSeconds));
    _sequence.OnComplete([text] { text->setLocalScale({1, 1, 1}); });
  }
}

}  // namespace InGameUI
