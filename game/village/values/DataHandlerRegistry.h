// The village scene's data handlers: at injection it makes the counter of
// finished upgrades from its counter and the scene's upgrade hub; when
// disabled it disposes every handler, in list order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/online/data/BaseDataScriptable.h"
#include "game/online/data/IDataHandler.h"

namespace InVillage {
class InVillageBuildingsUpgradeAction;
}

namespace DataSystem {

class DataHandlerRegistry final : public engine::MonoBehaviour {
 public:
  DataHandlerRegistry();
  ~DataHandlerRegistry() override;

  // Injection method.
  void Initialize(InVillage::InVillageBuildingsUpgradeAction* upgradeAction);

  const std::vector<std::unique_ptr<IDataHandler>>& Handlers() const { return _handlers; }

  BaseDataScriptable<int32_t>* buildingUpgradeData = nullptr;

 protected:
  void OnDisable() override;

 private:
  std::vector<std::unique_ptr<IDataHandler>> _handlers;
  InVillage::InVillageBuildingsUpgradeAction* _upgradeAction = nullptr;
};

}  // namespace DataSystem
