// A clean process with an Application (for asset loading), the data-asset
// types registered and the data path on the repository's data/ folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "game/data/DataAssetTypes.h"
#include "game/onboarding/OnboardingAssetTypes.h"

class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    Global::Data::RegisterDataAssetTypes();
    Global::Tutorial::RegisterOnboardingAssetTypes();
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
