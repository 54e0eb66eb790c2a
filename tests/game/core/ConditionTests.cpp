/*
 * Checks how a group of conditions is reduced to one answer and how that answer reaches its
 * callers. An evaluator calls the group's event, which is bound when the group is enabled; the
 * strategy then asks the conditions in order and stops once the result is settled. Scripted
 * conditions count their calls, so the tests see both the answer and how far the evaluation went.
 * Later tests load groups from files and wire them through the container, a component and a scene.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/conditions/ConditionEvaluator.h"
#include "game/core/conditions/ConditionEvaluatorComponent.h"
#include "game/core/conditions/ConditionGroup.h"
#include "game/core/conditions/ConditionInstaller.h"
#include "game/core/conditions/SafeConditionStrategy.h"
#include "game/core/conditions/UnsafeConditionStrategy.h"
#include "game/core/conditions/VillageUpgradeConditionStrategy.h"
#include "tests/support/TempFolder.h"

using namespace Core;

namespace {

// Answers as scripted and counts its evaluations.
struct ScriptedCondition final : ConditionBase {
  explicit ScriptedCondition(bool a) : answer(a) {}
  bool Evaluate(const ConditionParameters& parameters) override {
    ++calls;
    // Kept as a copy so a test can inspect the parameters after the call has returned.
    lastParameters = parameters;
    return answer;
  }
  bool answer;
  int calls = 0;
  ConditionParameters lastParameters;
};

enum class Strategy { Safe, Unsafe, VillageUpgrade };

std::unique_ptr<ConditionStrategyBase> Make(Strategy s) {
  switch (s) {
    case Strategy::Safe:
      return std::make_unique<SafeConditionStrategy>();
    case Strategy::Unsafe:
      return std::make_unique<UnsafeConditionStrategy>();
    // VillageUpgrade takes the default branch, so each path through the function returns a
    // strategy.
    default:
      return std::make_unique<VillageUpgradeConditionStrategy>();
  }
}

// A group with its strategy and conditions, enabled like a loaded asset.
struct GroupFixture {
  // The group holds raw pointers to objects this fixture owns. Each condition is allocated on its
  // own, so its address stays valid while the vector grows.
  GroupFixture(Strategy s, const std::vector<bool>& answers, bool enable = true) : strategy(Make(s)) {
    for (bool a : answers) {
      owned.push_back(std::make_unique<ScriptedCondition>(a));
      group.conditions.push_back(owned.back().get());
    }
    group.conditionStrategy = strategy.get();
    // Enabling comes last, once the conditions and the strategy are in place. Passing false leaves
    // the group as it is before its asset has been enabled.
    if (enable) group.OnEnable();
  }
  std::vector<int> Calls() const {
    std::vector<int> out;
    for (auto& c : owned) out.push_back(c->calls);
    return out;
  }
  // Members are destroyed in reverse order, so `group` goes before the strategy and conditions it
  // points to. Keep it declared last.
  std::unique_ptr<ConditionStrategyBase> strategy;
  std::vector<std::unique_ptr<ScriptedCondition>> owned;
  ConditionGroup group;
};

class ConditionTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::ProcessState::ResetForTests(); }
};

struct StrategyCase {
  const char* name;
  Strategy strategy;
  std::vector<bool> answers;
  bool result;
  std::vector<int> calls;  // evaluations per condition
};

// Deriving from ConditionTest gives each parameter case the same engine reset as the plain tests.
class ConditionStrategyTest : public ConditionTest, public ::testing::WithParamInterface<StrategyCase> {};

}  // namespace

// The call counts matter as much as the result: {1, 1, 0} means the second condition settled the
// answer and the third was never asked.
TEST_P(ConditionStrategyTest, StopsOnceTheAnswerIsSettled) {
  const StrategyCase& tc = GetParam();
  GroupFixture f(tc.strategy, tc.answers);
  ConditionEvaluator evaluator(&f.group);
  EXPECT_EQ(evaluator.Evaluate({}), tc.result);
  EXPECT_EQ(f.Calls(), tc.calls);
}

// Safe and VillageUpgrade need all conditions to pass and stop at the first failure; Unsafe needs
// one and stops at the first pass. Without conditions the first two answer true and Unsafe answers
// false. The lambda turns each name into a test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionStrategyTest,
    ::testing::Values(StrategyCase{"SafePassFailPass", Strategy::Safe, {true, false, true}, false, {1, 1, 0}},
                      StrategyCase{"SafeAllPass", Strategy::Safe, {true, true}, true, {1, 1}},
                      StrategyCase{"SafeEmpty", Strategy::Safe, {}, true, {}},
                      StrategyCase{"UnsafeFailPassFail", Strategy::Unsafe, {false, true, false}, true, {1, 1, 0}},
                      StrategyCase{"UnsafeAllFail", Strategy::Unsafe, {false, false}, false, {1, 1}},
                      StrategyCase{"UnsafeEmpty", Strategy::Unsafe, {}, false, {}},
                      StrategyCase{
                          "VillagePassFailPass", Strategy::VillageUpgrade, {true, false, true}, false, {1, 1, 0}},
                      StrategyCase{"VillageEmpty", Strategy::VillageUpgrade, {}, true, {}}),
    [](const ::testing::TestParamInfo<StrategyCase>& p) { return std::string(p.param.name); });

TEST_F(ConditionTest, GroupNotEnabledAnswersFalseWithoutTouchingConditions) {
  GroupFixture f(Strategy::Safe, {true}, /*enable=*/false);
  EXPECT_FALSE(f.group.conditionGroupEvent);
  ConditionEvaluator evaluator(&f.group);
  EXPECT_FALSE(evaluator.Evaluate({}));
  EXPECT_EQ(f.Calls(), (std::vector<int>{0}));

  // The same evaluator now answers true, so it looks up the group's event on each call and doesn't
  // keep the empty one it was built with.
  f.group.OnEnable();
  EXPECT_TRUE(evaluator.Evaluate({}));
}

TEST_F(ConditionTest, ParametersReachEveryConditionUnchanged) {
  GroupFixture f(Strategy::Safe, {true, true});
  ASSERT_TRUE(f.group.conditionGroupEvent);
  // Calls the event directly, without an evaluator. The text is passed as a std::string because
  // any_cast needs the exact type and would throw for a plain literal.
  EXPECT_TRUE(f.group.conditionGroupEvent(ConditionParameters{7, std::string("gold")}));
  for (auto& c : f.owned) {
    ASSERT_EQ(c->lastParameters.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(c->lastParameters[0]), 7);
    EXPECT_EQ(std::any_cast<std::string>(c->lastParameters[1]), "gold");
  }
}

TEST_F(ConditionTest, GroupWithoutStrategyAnswersFalse) {
  GroupFixture f(Strategy::Safe, {true});
  // Removed after enabling, so the event is still bound and the call does reach the group. That is
  // why this case logs an error.
  f.group.conditionStrategy = nullptr;
  engine::ConsoleCapture console;
  EXPECT_FALSE(ConditionEvaluator(&f.group).Evaluate({}));
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
}

TEST_F(ConditionTest, EvaluatorWithoutGroupAnswersFalse) {
  EXPECT_FALSE(ConditionEvaluator(nullptr).Evaluate({}));
  // On the heap so it can be destroyed while the evaluator still refers to it. An empty Safe group
  // would answer true, so the false below can only come from noticing that the group is gone.
  auto group = std::make_unique<GroupFixture>(Strategy::Safe, std::vector<bool>{});
  ConditionEvaluator evaluator(&group->group);
  group.reset();  // the asset went away
  EXPECT_FALSE(evaluator.Evaluate({}));
}

TEST_F(ConditionTest, AuthoredGroupLoadsAndIsEnabled) {
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  TempFolder data;
  data.Write(
      "Conditions/AnyOf.json",
      R"({"$type": "ConditionGroup", "conditions": [], "conditionStrategy": {"$type": "UnsafeConditionStrategy"}})");
  // This file leaves out the conditions list while the other has an empty one; both must load as
  // groups without conditions.
  data.Write("Conditions/AllOf.json",
             R"({"$type": "ConditionGroup", "conditionStrategy": {"$type": "VillageUpgradeConditionStrategy"}})");
  engine::Paths::SetDataPath(data.path());
  // The files name their types in "$type", so these must be registered before the loads below.
  RegisterCoreAssetTypes();

  auto* anyOf = engine::Resources::Load<ConditionGroup>("Conditions/AnyOf");
  auto* allOf = engine::Resources::Load<ConditionGroup>("Conditions/AllOf");
  ASSERT_NE(anyOf, nullptr);
  ASSERT_NE(allOf, nullptr);
  EXPECT_NE(dynamic_cast<UnsafeConditionStrategy*>(anyOf->conditionStrategy), nullptr);
  // With no conditions the answer depends on the strategy alone, false for the Unsafe one and true
  // for the other, so the two results show that each group got its own.
  EXPECT_FALSE(ConditionEvaluator(anyOf).Evaluate({}));
  EXPECT_TRUE(ConditionEvaluator(allOf).Evaluate({}));
  engine::Paths::Reset();
}

TEST_F(ConditionTest, InstallerBindsTheGroupAndATransientEvaluator) {
  GroupFixture f(Strategy::Unsafe, {true});
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  auto* go = engine::GameObject::Create("installer");
  auto* installer = go->AddComponent<ConditionInstaller>();
  installer->conditionGroup = &f.group;

  engine::di::Container container;
  installer->InstallBindings(container);
  EXPECT_EQ(container.Resolve<ConditionGroup>(), &f.group);
  // Two resolves must give two evaluators, while the group resolves to the very object set on the
  // installer.
  auto* first = container.Resolve<ConditionEvaluator>();
  auto* second = container.Resolve<ConditionEvaluator>();
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->Evaluate({}));
}

// The two groups give opposite answers, so each result tells which one was asked: true for the
// injected group, false for the component's own.
TEST_F(ConditionTest, ComponentSwitchesToItsOwnGroupWhenItStarts) {
  GroupFixture injected(Strategy::Unsafe, {true});
  GroupFixture own(Strategy::Safe, {false});
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  auto* component = engine::GameObject::Create("checker")->AddComponent<ConditionEvaluatorComponent>();
  component->conditionGroup = &own.group;
  EXPECT_FALSE(component->EvaluateConditions({}));  // no evaluator yet

  component->Construct(std::make_shared<ConditionEvaluator>(&injected.group));
  EXPECT_TRUE(component->EvaluateConditions({}));
  app.Step();  // Start
  EXPECT_FALSE(component->EvaluateConditions({}));
  // One call in total, so the component's own group wasn't consulted before Start ran.
  EXPECT_EQ(own.Calls(), (std::vector<int>{1}));
}

TEST_F(ConditionTest, SceneWithTheInstallerInjectsTheComponent) {
  GroupFixture f(Strategy::Unsafe, {true});
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  ConditionEvaluatorComponent* component = nullptr;
  // The builder runs during the load and captures locals by reference, so the registry is cleared
  // before this test returns.
  engine::SceneManager::Register("ConditionScene", 0, [&](engine::Scene& scene) {
    auto* installerObject = engine::GameObject::CreateIn(scene, "installer");
    installerObject->AddComponent<ConditionInstaller>()->conditionGroup = &f.group;
    component = engine::GameObject::CreateIn(scene, "checker")->AddComponent<ConditionEvaluatorComponent>();
    component->conditionGroup = &f.group;
  });
  engine::ConsoleCapture console;
  engine::SceneManager::LoadSceneAsync("ConditionScene");
  // The load is asynchronous and needs this one step to finish.
  app.Step();
  engine::SceneManager::ClearRegistry();
  // The pointer is set only inside the builder, so null here would mean that the scene was never
  // built.
  ASSERT_NE(component, nullptr);
  EXPECT_TRUE(component->injected());
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
  EXPECT_TRUE(component->EvaluateConditions({}));
}
