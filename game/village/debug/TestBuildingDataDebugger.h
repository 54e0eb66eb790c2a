// A developer check on the saved village: every 0.3 s it compares the count
// of each listed kind with what the creation conditions allow at the current
// town-hall level, and shows its panel with the offending kinds. The panel,
// once shown, stays. Without the test settings' map-data debugger switch it
// removes its object when it starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine
namespace Global::Data {
class BuildingCreationConditions;
class BuildingDynamicDataProvider;
class BuildingStaticDataWriter;
class BuildingTypeData;
class BuildingTypeDataProvider;
class GameDataContainer;
}  // namespace Global::Data

namespace InVillage {

class TestBuildingDataDebugger : public engine::MonoBehaviour {
 public:
  static constexpr float ScanTime = 0.3f;

  void Construct(Global::Data::GameDataContainer* gameDataContainer);

  // Rebuilds the message from the current map; shows the panel on a problem.
  void DebugData();
  bool CanScan() const { return _canScan; }

  // Every kind that has creation conditions, in the tables' order (army,
  // defence, resources, traps, walls); kinds missing from the catalogue are left out.
  static std::vector<const Global::Data::BuildingTypeData*> KindsWithCreationConditions(
      const Global::Data::BuildingCreationConditions& conditions, const Global::Data::BuildingTypeDataProvider& types);
  // The component on a new root canvas of its own, with its hidden panel and text.
  static TestBuildingDataDebugger* Create();
  // Above the village's canvases and the buildings' own widgets.
  static constexpr int kSortingOrder = 50;

  // Authored.
  engine::GameObject* panel = nullptr;
  engine::ui::Text* messageText = nullptr;
  std::vector<const Global::Data::BuildingTypeData*> buildingsData;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::WeakRef<Global::Data::BuildingStaticDataWriter> _staticDataWriter;
  // The provider, not a copy of its map: a reload gives the provider a new list.
  engine::WeakRef<Global::Data::BuildingDynamicDataProvider> _buildingMapData;
  bool _canScan = false;
  float _currentTime = 0;
};

}  // namespace InVillage
