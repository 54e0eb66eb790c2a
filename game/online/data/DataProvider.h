// The scalar player-data provider, bound project-wide as IDataProvider. For
// now it only takes the start-up data loader at injection (and logs that it
// did); its value lists come with the scalar player data.
#pragma once

#include "engine/core/Component.h"
#include "game/online/data/IDataProvider.h"

namespace Core {
class GameDataManager;
}

namespace DataSystem {

class DataProvider final : public engine::MonoBehaviour, public IDataProvider {
 public:
  // Injection method.
  void Initialize(Core::GameDataManager* gameDataManager);

  bool IsInitialized() const { return _isInitialized; }
  Core::GameDataManager* GameDataManager() const { return _gameDataManager; }

 private:
  Core::GameDataManager* _gameDataManager = nullptr;
  bool _isInitialized = false;
};

}  // namespace DataSystem
