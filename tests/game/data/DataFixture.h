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

class DataFixture : public ::testing::Test {
 protected:
  // Test listeners on the providers' events, gone with the fixture.
  std::vector<engine::Subscription> listeners;

  void SetUp() override {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
  }
  void TearDown() override {
    engine::Resources::UnloadAll();
    engine::Paths::Reset();
  }

  template <class T>
  T& Load(const char* path) {
    T* asset = dynamic_cast<T*>(engine::AssetDatabase::Current().Load(path));
    if (!asset) throw engine::LookupError(std::string("not the expected asset type: ") + path);
    return *asset;
  }

  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
};
