// A building part for tests that writes every life step it receives into a
// shared log as "<tag>:<step>".
#pragma once

#include <string>
#include <vector>

#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuildingPart.h"

// Parts that share one log but carry different tags leave a single list showing the order in which
// they were called.
class RecordingPart : public InVillage::Buildings::VillageBuildingPart {
 public:
  void SetSharedData(InVillage::Buildings::BuildingSharedData* value) override {
    // Only this step also runs the base version; the others are just logged.
    VillageBuildingPart::SetSharedData(value);
    Write("shared");
  }
  // With tag "a", cell (3, 4) logs "a:build(3,4)".
  void BuildInitialize(engine::Vector2Int c) override { Write("build(" + Cell(c) + ")"); }
  void LoadInitialize(engine::Vector2Int c) override { Write("load(" + Cell(c) + ")"); }
  void OnCompleteBuild() override { Write("complete"); }

  // Not owned, so it must outlive the part's last step; while null, steps are dropped.
  std::vector<std::string>* log = nullptr;
  std::string tag;

 private:
  static std::string Cell(engine::Vector2Int c) { return std::to_string(c.x) + "," + std::to_string(c.y); }
  void Write(const std::string& step) {
    if (log) log->push_back(tag + ":" + step);
  }
};
