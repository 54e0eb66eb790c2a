// The player's combat power on the village canvas, "CP n": the rank tables'
// sum for the hall, barracks and laboratory levels and the deck's soldier
// levels. Recomputed at start and after the map, a soldier level or the deck
// changed (a village load changes its map once per building: the changes of
// one frame are summed up once, when the figure is next read or at the frame's
// update); the first figure shows at once, each later one counts up or down
// over a second while the text pulses.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Text;
}

namespace Global::Data {
class BuildingDynamicDataProvider;
class GameDataContainer;
class SoldierDynamicDataProvider;
}  // namespace Global::Data

namespace WarZone {
class RankStaticData;
}

namespace InGameUI {

class InVillageUserRankWriter final : public engine::MonoBehaviour {
 public:
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kPulseScale = 1.3f;
  static constexpr float kPulseSeconds = 0.7f;
  static constexpr float kBackSeconds = 0.3f;

  void Construct(Global::Data::GameDataContainer* gameDataContainer);
  void UpdateRank();
  int CalculateUserRank() const;
  std::string GetRank() { return "CP " + std::to_string(Rank()); }
  int Rank() {
    Refresh();
    return _rank;
  }

  // Authored.
  WarZone::RankStaticData* rankStaticData = nullptr;
  engine::ui::Text* rankText = nullptr;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Write(int value);
  // Recomputes the figure when a change was announced since the last time.
  void Refresh();

  Global::Data::BuildingDynamicDataProvider* _buildings = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldiers = nullptr;
  int _rank = 0;
  bool _changed = false;
  engine::tween::Sequence _sequence;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
