// One scalar value change among 64 values after a login: its hashing (one
// encryption), the "GeneralData" text of all 64 and the queue of the write,
// all on the main thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/platform/Assets.h"
#include "game/data/container/GameDataContainer.h"
#include "game/online/cloud/CloudFunctionManager.h"
#include "game/online/data/DataProvider.h"
#include "game/online/data/IntegerData.h"
#include "game/online/login/PlayFabLoginEvents.h"
#include "game/online/login/PlayFabLoginManager.h"
#include "game/startup/GameDataManager.h"

namespace {

// Wires the cloud, login and data components together by hand, without loading a scene, and plays
// a login so that the provider starts to accept uploads. Each timed iteration raises one of the 64
// integer values by one, taking them in turn. Afterwards the cloud manager's pending updates are
// searched, so a run in which the changes never reached the queue ends in an error.
void BM_ScalarValueChange(benchmark::State& state) {
  engine::ManualClock clock;
  engine::ApplicationSettings settings;
  settings.clock = &clock;
  auto app = std::make_unique<engine::Application>(settings);
  engine::GameObject* root = engine::GameObject::Create("Services");
  auto* cloud = root->AddComponent<PlayFabSystems::Cloud::CloudFunctionManager>();
  auto* login = root->AddComponent<PlayFabSystems::Login::PlayFabLoginManager>();
  auto* provider = root->AddComponent<DataSystem::DataProvider>();
  engine::backend::LoginResult result;
  result.PlayFabId = "0123456789abcdef";
  // The login component holds the same result that the success event carries further down.
  login->result = result;
  std::vector<DataSystem::IntegerData*> values;
  for (int i = 0; i < 64; ++i) {
    auto* value = engine::AssetDatabase::Current().Create<DataSystem::IntegerData>("Value" + std::to_string(i));
    // The data name is the asset's own name, "Value0" to "Value63", which the final check searches
    // for.
    value->DataName = value->name();
    values.push_back(value);
    provider->integerDataList.push_back(value);
  }
  provider->Initialize(nullptr);
  provider->Construct(cloud);
  // The bindings hand out the components made above, so that whatever is injected shares them and
  // no second instance appears.
  auto& c = app->projectContainer();
  c.Bind<PlayFabSystems::Login::PlayFabLoginManager>().FromInstance(login).AsSingle();
  c.Bind<DataSystem::IDataProvider>().FromInstance(static_cast<DataSystem::IDataProvider*>(provider)).AsSingle();
  c.Bind<PlayFabSystems::Cloud::CloudFunctionManager>().FromInstance(cloud).AsSingle();
  c.Bind<Global::Data::GameDataContainer>()
      .FromInstance(root->AddComponent<Global::Data::GameDataContainer>())
      .AsSingle();  // the cloud manager's injection
  // The login: the provider settles the values and allows uploads.
  PlayFabSystems::Login::PlayFabLoginEvents::TriggerSuccessEvent(result);
  // The provider settles over frames, so the application is stepped until it reports that it is
  // done, at most 10 times.
  for (int frame = 0; frame < 10 && !provider->UploadedAfterLogin(); ++frame) app->Step();
  if (!provider->UploadedAfterLogin()) state.SkipWithError("the provider did not settle after the login");
  for (auto* value : values) value->Set(1);  // every value hashed once
  size_t i = 0;
  for (auto _ : state) {
    values[i++ % values.size()]->Increase(1);
    benchmark::ClobberMemory();
  }
  // Finding the last value's name shows that the queued text reaches the end of the list. This is
  // read through a component, so it has to happen before the application is reset.
  const auto queued = cloud->pendingUpdates().find(PlayFabSystems::Cloud::UserData::GeneralData);
  if (queued == cloud->pendingUpdates().end() || queued->second.find("Value63") == std::string::npos)
    state.SkipWithError("the change was not queued");
  app.reset();
}
BENCHMARK(BM_ScalarValueChange);

}  // namespace
