// The village's building templates, registered under the names the building
// catalogue gives: one per building id, and one obstacle template per
// footprint size (obstacle templates carry no kind; the spawner gives it).
// Until art exists every building is drawn as a coloured footprint named
// after its kind and level. Registering again replaces them.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Core {
class ConditionGroup;
}
namespace Global::Data {
class BuildingTypeDataProvider;
}
namespace InVillage::Buildings {
class InVillageBuildingPrefabData;
}

namespace Scenes {

void RegisterVillageBuildingPrefabs(const InVillage::Buildings::InVillageBuildingPrefabData& catalogue,
                                    const Global::Data::BuildingTypeDataProvider& types);

engine::GameObject* BuildVillageBuildingTemplate(engine::Transform* parent,
                                                 const Global::Data::BuildingTypeDataProvider& types, int buildingId,
                                                 Core::ConditionGroup* upgradeConditions = nullptr);
engine::GameObject* BuildVillageObstacleTemplate(engine::Transform* parent, int scale);

}  // namespace Scenes
