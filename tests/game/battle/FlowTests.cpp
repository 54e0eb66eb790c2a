// The battle's flow around its scene: the start signals a load brings for
// each transition type, the way back to the village behind the curtain, and
// the building spawner that nothing drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFlowFixture.h"
#include "engine/core/Console.h"
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Prefabs.h"
#include "game/battle/flow/MonoBuildingSpawner.h"
#include "game/battle/flow/PrepareWarController.h"
#include "game/battle/flow/WarManagement.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/startup/SceneTransitionManager.h"

namespace {

using Core::LoadWarZoneType;

// The base fixture supplies the app, the curtain and StepFor. This one adds small scenes under the
// names the flow code loads, so a load creates just the parts under test.
class FlowTest : public BattleFlowFixture {
 protected:
  void SetUp() override {
    BattleFlowFixture::SetUp();
    // Binds the member itself, so a type written to `transition` by a test is what the code
    // reading the container sees. It is bound before a scene loads because the scene's components
    // are created during the load.
    app.projectContainer().Bind<Core::SceneTransitionManager>().FromInstance(&transition).AsSingle();
    // A battle scene holding what sends the start signal.
    for (const char* name : {"03_Warzone", "05_Elsewhere"})
      engine::SceneManager::Register(name, 3, [](engine::Scene&) {
        auto* flow = engine::GameObject::Create("flow");
        flow->AddComponent<WarZone::PrepareWarController>();
        flow->AddComponent<WarZone::WarManagement>();
      });
    engine::SceneManager::Register("02_Village", 2, [](engine::Scene&) { engine::GameObject::Create("village"); });
    loads = engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode) { loaded.push_back(scene.name()); });
  }

  Core::SceneTransitionManager transition;
  engine::Subscription loads;
  std::vector<std::string> loaded;
};

TEST_F(FlowTest, ABattleGetsOneStartSignalFromItsFinishAndOneMoreWhenItCameThroughTheBattleButton) {
  struct Case {
    const char* scene;
    LoadWarZoneType type;
    int signals;
  };
  // The second signal needs both the scene 03_Warzone and a type of War or Revenge. War in
  // 05_Elsewhere stays at one, and so do NONE and Guest in the right scene.
  const std::vector<Case> cases = {{"03_Warzone", LoadWarZoneType::NONE, 1},
                                   {"03_Warzone", LoadWarZoneType::War, 2},
                                   {"03_Warzone", LoadWarZoneType::Revenge, 2},
                                   {"03_Warzone", LoadWarZoneType::Guest, 1},
                                   {"05_Elsewhere", LoadWarZoneType::War, 1}};
  for (const Case& c : cases) {
    transition.LoadWarZoneType = c.type;
    int starts = 0, timerStarts = 0;
    // Listens before the load so that a signal sent while the scene is being built is counted too.
    // The handler and both counters live for one case, so nothing carries over to the next.
    Events::GenericEventHandler<Events::PrepareWarStatusEvent> count(
        [&](Events::PrepareWarStatusEvent& e) { ++(e.IsStart ? timerStarts : starts); });
    engine::SceneManager::LoadScene(c.scene);
    StepFor(0.5);
    EXPECT_EQ(starts, c.signals) << c.scene << " " << engine::EnumName(c.type);
    EXPECT_EQ(timerStarts, 0);
  }
}

TEST_F(FlowTest, BackToVillageLoadsTheVillageOnceBehindTheCurtain) {
  engine::SceneManager::LoadScene("03_Warzone");
  StepFor(0.1);
  auto* management = engine::SceneManager::GetActiveScene()->FindObjectOfType<WarZone::WarManagement>();
  ASSERT_NE(management, nullptr);
  management->BackToVillage();
  StepFor(0.1);
  EXPECT_TRUE(curtain->IsMoving()) << "the curtain closes first";
  management->BackToVillage();  // a second press while it closes
  StepFor(1);
  // Comparing the whole list checks order and number together: a second load caused by the second
  // press would add another 02_Village at the end.
  EXPECT_EQ(loaded, (std::vector<std::string>{"03_Warzone", "02_Village"}));
}

TEST_F(FlowTest, TheBuildingSpawnerMakesKnownIdsAndRefusesOthersAndItsInstanceGoesWithIt) {
  engine::Prefabs::Register("Test/Cannon",
                            [](engine::Transform* parent) { return engine::GameObject::Create("Cannon", parent); });
  auto* cannon = engine::AssetDatabase::Current().Create<Global::Data::BuildingTypeData>("cannon");
  cannon->id = 7;
  auto* go = engine::GameObject::Create("spawner");
  auto* spawner = go->AddComponent<WarZone::MonoBuildingSpawner>();
  EXPECT_EQ(WarZone::MonoBuildingSpawner::Instance(), spawner);
  // The entry without data comes first on purpose: the search for id 7 has to step over the null
  // before it reaches the cannon.
  spawner->_warVirtualBuildingModels = {{nullptr, "Test/Cannon"}, {cannon, "Test/Cannon"}};

  engine::GameObject* made = spawner->Create(7);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "Cannon");
  // Capturing starts after the successful Create(7), so the single error counted below belongs to
  // the refused id 8.
  engine::ConsoleCapture console;
  EXPECT_EQ(spawner->Create(8), nullptr);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "8"));

  engine::GameObject::DestroyImmediate(go);
  EXPECT_EQ(WarZone::MonoBuildingSpawner::Instance(), nullptr);
}

}  // namespace
