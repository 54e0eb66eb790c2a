// A clean process with an Application (for asset loading), the data-asset
// types registered and the data path on the repository's data/ folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "game/data/DataAssetTypes.h"
#include "game/onboarding/OnboardingAssetTypes.h"
#include "game/online/data/DataAssetTypes.h"
#include "tests/support/SteppedAppTest.h"

class DataFixture : public SteppedAppTest {
 protected:
  // Test listeners on the providers' events, gone with the fixture.
  std::vector<engine::Subscription> listeners;

  void SetUp() override {
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
    Global::Tutorial::RegisterOnboardingAssetTypes();
    DataSystem::RegisterScalarDataAssetTypes();  // the save lists the scalar values' item
  }
  void TearDown() override { engine::Resources::UnloadAll(); }

  template <class T>
  T& Load(const char* path) {
    T* asset = dynamic_cast<T*>(engine::AssetDatabase::Current().Load(path));
    if (!asset) throw engine::LookupError(std::string("not the expected asset type: ") + path);
    return *asset;
  }
};
