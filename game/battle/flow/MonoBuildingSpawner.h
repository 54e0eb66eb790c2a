// Makes a battle building from its type data's id. Nothing in the game calls
// it; Instance is the last spawner created and is cleared when that spawner
// goes, so it never points at a destroyed one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace Global::Data {
class BuildingTypeData;
}

namespace WarZone {

struct MonoBuildingModel {
  Global::Data::BuildingTypeData* BuildingTypeData = nullptr;
  // The template's registered name.
  std::string Prefab;
};

class MonoBuildingSpawner final : public engine::MonoBehaviour {
 public:
  static MonoBuildingSpawner* Instance() { return _instance; }

  // A copy of the first model's template whose type data has this id; with
  // no such model (or a template that is not registered) a console error and
  // nullptr.
  engine::GameObject* Create(int id);

  // Set on the scene.
  std::vector<MonoBuildingModel> _warVirtualBuildingModels;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  inline static MonoBuildingSpawner* _instance = nullptr;
};

}  // namespace WarZone
