// The player's combat power on the village canvas, "CP n": the rank tables'
// sum for the hall, barracks and laboratory levels and the deck's soldier
// levels. Recomputed at start and whenever the map, a soldier level or the
// deck changes; the first figure shows at once, each later one counts up or
// down over a second while the text pulses.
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
  std::string GetRank() const { return "CP " + std::to_string(_rank); }
  int Rank() const { return _rank; }

  // Authored.
  WarZone::RankStaticData* rankStaticData = nullptr;
  engine::ui::Text* rankText = nullptr;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Write(int value);

  Global::Data::BuildingDynamicDataProvider* _buildings = nullptr;
  Global::Data::SoldierDynamicDataProvider* _soldiers = nullptr;
  int _rank = 0;
  engine::tween::Sequence _sequence;
  std::vector<engine::Subscription> _subscriptions;
};

}  // namespace InGameUI
