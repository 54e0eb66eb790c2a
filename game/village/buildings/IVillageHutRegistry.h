// What a village building asks of the builder manager: a builder hut is
// registered when it loads and when its placement is confirmed (one builder
// per hut). The builder manager implements it; the scene binds it under
// this interface.
#pragma once

namespace InVillage::Buildings {

class VillageBuilding;

class IVillageHutRegistry {
 public:
  virtual ~IVillageHutRegistry() = default;
  virtual void AssignHut(VillageBuilding* hut) = 0;
};

}  // namespace InVillage::Buildings
