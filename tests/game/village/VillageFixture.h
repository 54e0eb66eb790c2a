// A clean process on a hand-stepped clock, with the data-asset types
// registered, the data path on the repository's data/ folder, and helpers
// for the authored balance tables and type catalogue.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/DataPaths.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/village/VillageAssetTypes.h"
#include "tests/support/SteppedAppTest.h"

class VillageFixture : public SteppedAppTest {
 protected:
  // Test listeners on the game's events, gone with the fixture.
  std::vector<engine::Subscription> listeners;

  void SetUp() override {
    engine::DateTime::SetLocalOffsetOverride(engine::TimeSpan{});
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
    Global::Tutorial::RegisterOnboardingAssetTypes();
    DataSystem::RegisterScalarDataAssetTypes();  // the save lists the scalar values' item
    InVillage::RegisterVillageAssetTypes();
  }
  void TearDown() override {
    // Objects go before the fixtures' hubs and fakes they listen to.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i)->GetRootGameObjects())
        engine::GameObject::DestroyImmediate(root);
    engine::Resources::UnloadAll();
    engine::DateTime::SetLocalOffsetOverride(std::nullopt);
  }

  template <class T>
  T& Load(const char* path) {
    T* asset = dynamic_cast<T*>(engine::AssetDatabase::Current().Load(path));
    if (!asset) throw engine::LookupError(std::string("not the expected asset type: ") + path);
    return *asset;
  }
  Global::Data::BuildingTypeDataProvider& Types() {
    return Load<Global::Data::BuildingTypeDataProvider>(Global::Data::DataPaths::BuildingTypeDataProviderPath);
  }
  Global::Data::BuildingStaticDataWriter& Tables() {
    return Load<Global::Data::BuildingStaticDataWriter>(Global::Data::DataPaths::BuildingStaticDataWriterPath);
  }
  // Now on the local clock, moved by `seconds`, as the saved date text.
  static std::string DateFromNow(double seconds) {
    return engine::DateTime::Now().AddSeconds(seconds).ToInvariantString();
  }
};
