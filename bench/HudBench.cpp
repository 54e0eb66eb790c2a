// One gold change in the village with the HUD and a shop currency display
// listening: the amounts written at once, both animations restarted. The
// game runs in-process, headless, on a hand-stepped clock; a frame is
// stepped (untimed) every few changes so that ended tweens are let go as in
// play.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessReset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/interface/UICurrencyWriter.h"
#include "game/interface/UIShopCurrencyWriter.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"
#include "game/village/economy/VillageCurrencyManager.h"

namespace {

namespace fs = std::filesystem;

// Times single gold changes in a village that has been fully loaded. The benchmark starts the game
// on a fresh folder, steps it until loading reports its end, and checks that the canvas, the
// currency manager and the HUD writer exist. It then adds the shop display under the canvas and
// alternates between collecting and spending one gold. The application, the process state and the
// folder are taken down in that order.
constexpr int kFramesEvery = 64;

// Looks only at the scene's top-level objects, by exact name; the first match wins and nullptr
// means there is none.
engine::GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (root->name() == name) return root;
  return nullptr;
}

void BM_HudGoldChange(benchmark::State& state) {
  const fs::path folder = bench::FreshFolder("hud");
  std::error_code ec;
  {
    engine::ProcessState::ResetForTests();
    engine::Paths::SetDataPath(bench::SourceData());
    engine::Paths::SetPersistentDataPath(folder);
    // Declared before the application, which is handed its address, so the clock is still there
    // when the application goes.
    engine::ManualClock clock;
    auto app = std::make_unique<engine::Application>(engine::ApplicationSettings{&clock});
    bool arrived = false;
    Scenes::GameInstallOptions options;
    options.cleanStart = true;
    // Once set, the flag stays set whatever lines follow. The callback refers to a local of this
    // block, so the game has to be torn down before the block ends.
    options.report = [&](const std::string& line) { arrived = arrived || line == "progress 1.00"; };
    Scenes::InstallGame(options);
    app->Start();
    // Waits at most 600 steps, 10 seconds of game time, so a load that never finishes cannot hang
    // the run. The 180 steps after it add 3 more seconds.
    for (int i = 0; i < 600 && !arrived; ++i) app->Step(1.0f / 60);
    for (int i = 0; i < 180; ++i) app->Step(1.0f / 60);

    engine::Scene* village = engine::SceneManager::GetSceneByName(Scenes::SceneNames::Village);
    engine::GameObject* canvas = village ? FindRoot(*village, "VillageCanvas") : nullptr;
    auto* currencies = village ? village->container()->TryResolve<InVillage::VillageCurrencyManager>() : nullptr;
    // The order matters: a missing village leaves canvas null, so the test stops before village is
    // dereferenced.
    if (!arrived || !canvas || !currencies || !village->FindObjectOfType<InGameUI::UICurrencyWriter>()) {
      state.SkipWithError("the village or its HUD did not load");
    } else {
      // A shop page's display: three texts and icons per currency.
      village->container()->InstantiatePrefab(
          [](engine::Transform* parent) {
            engine::GameObject* go = engine::ui::CreateUIObject("ShopCurrencies", parent);
            auto* shop = go->AddComponent<InGameUI::UIShopCurrencyWriter>();
            for (int i = 0; i < 3; ++i) {
              auto text = [&](const char* name) {
                return engine::ui::CreateUIObject(name + std::to_string(i), go->transform())
                    ->AddComponent<engine::ui::Text>();
              };
              auto icon = [&](const char* name) {
                return engine::ui::CreateUIObject(name + std::to_string(i), go->transform())->transform();
              };
              shop->goldTexts.push_back(text("Gold"));
              shop->elixirTexts.push_back(text("Elixir"));
              shop->gemTexts.push_back(text("Gems"));
              shop->goldIcons.push_back(icon("GoldIcon"));
              shop->elixirIcons.push_back(icon("ElixirIcon"));
              shop->gemIcons.push_back(icon("GemIcon"));
            }
            return go;
          },
          canvas->transform());
      // One untimed frame for the new display before the first measured change.
      app->Step(1.0f / 60);
      using CurrencyType = Global::Data::CurrencyType;
      int n = 0;
      for (auto _ : state) {
        // Up one, then down one: the balance stays clear of both ends.
        const bool changed = (n % 2 == 0) ? currencies->TryCollect(CurrencyType::Gold, 1)
                                          : currencies->TryPurchase(1, CurrencyType::Gold);
        benchmark::DoNotOptimize(changed);
        // 64 is even, so a frame always follows a complete up-and-down pair: the change made at n
        // = 63 is a purchase, then n becomes 64 and the frame is stepped.
        if (++n % kFramesEvery == 0) {
          state.PauseTiming();
          app->Step(1.0f / 60);
          state.ResumeTiming();
        }
      }
    }
    app.reset();
    engine::ResetProcessForTests();
  }
  fs::remove_all(folder, ec);
}
BENCHMARK(BM_HudGoldChange)->Unit(benchmark::kMicrosecond);

}  // namespace
