#include "game/online/data/DataProvider.h"

#include "game/core/logging/LogSystem.h"

namespace DataSystem {

void DataProvider::Initialize(Core::GameDataManager* gameDataManager) {
  Core::LogSystem::Log("Data", "DataProvider Initialize");
  _gameDataManager = gameDataManager;
  _isInitialized = true;
}

}  // namespace DataSystem
