// The authored quests (data/Quests/): the registry's quests, their goals and
// values, rewards that pay experience, no two rewards sharing a name (they
// would share one claimed flag), and the tester's assets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/onboarding/quests/QuestAssetTypes.h"
#include "game/onboarding/quests/QuestManager.h"
#include "game/online/data/CharData.h"
#include "game/online/data/FloatData.h"
#include "tests/game/onboarding/QuestFixture.h"

namespace {

using namespace QuestSystem;

// Every reward name that two reward objects of the registry's quests share.
template <class T>
void CountRewards(const std::vector<BaseQuest<T>*>& quests, std::map<std::string, std::set<const void*>>& byName) {
  // The reward objects are gathered by address in a set, so one object used by several goals
  // counts once. Only distinct objects with the same name make a set larger than one.
  for (const BaseQuest<T>* quest : quests)
    for (const QuestRewardData<T>& goal : quest->_questGoal)
      for (const QuestRewardBase* reward : goal.Rewards) byName[reward->name()].insert(reward);
}
std::vector<std::string> SharedRewardNames(const QuestManager& registry) {
  // One map serves the three lists, so a name shared between, say, an integer quest and a float
  // quest is found as well.
  std::map<std::string, std::set<const void*>> byName;
  CountRewards(registry.integerQuestList, byName);
  CountRewards(registry.floatQuestList, byName);
  CountRewards(registry.charQuestList, byName);
  std::vector<std::string> shared;
  // The map is ordered by name, so the result comes out sorted and can be compared with a fixed
  // list.
  for (const auto& [name, rewards] : byName)
    if (rewards.size() > 1) shared.push_back(name);
  return shared;
}

class QuestDataTest : public QuestFixture {};

TEST_F(QuestDataTest, TheRegistryHoldsTheTwoQuestsWithTheirGoalsAndExperienceRewards) {
  auto* registry = engine::Resources::Load<QuestManager>(QuestManagerPath);
  ASSERT_NE(registry, nullptr);
  struct Expected {
    std::string title;
    std::string value;
    std::vector<int32_t> goals;
  };
  // The rows are matched with the registry by position, so reordering the quests or their goals in
  // the data fails the test just as changing a value does.
  const std::vector<Expected> expected{{"Upgrade buildings", "FinishedUpgrades", {1, 3, 10}},
                                       {"Reach level", "Level", {2, 3, 5}}};
  // The size is asserted, not just expected, because the loop indexes the registry's list by the
  // rows above and would run past the end of a shorter one.
  ASSERT_EQ(registry->integerQuestList.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    const BaseQuest<int32_t>* quest = registry->integerQuestList[i];
    EXPECT_EQ(quest->Title, expected[i].title);
    EXPECT_FALSE(quest->Description.empty());
    ASSERT_NE(quest->DataType(), nullptr);
    EXPECT_EQ(quest->DataType()->GetID(), expected[i].value);
    std::vector<int32_t> goals;
    for (const auto& goal : quest->_questGoal) {
      goals.push_back(goal.QuestGoal);
      // Exactly one reward per goal is required before Rewards[0] is read. An authored second
      // reward would stop the test here.
      ASSERT_EQ(goal.Rewards.size(), 1u);
      const auto* reward = dynamic_cast<const QuestExpReward*>(goal.Rewards[0]);
      ASSERT_NE(reward, nullptr);
      EXPECT_GT(reward->_rewardExperience, 0);
      ASSERT_NE(reward->_experienceData, nullptr);
      EXPECT_EQ(reward->_experienceData->GetID(), "Experience");
    }
    EXPECT_EQ(goals, expected[i].goals);
  }
  EXPECT_TRUE(registry->floatQuestList.empty());
  EXPECT_TRUE(registry->charQuestList.empty());
  EXPECT_EQ(SharedRewardNames(*registry), std::vector<std::string>{});

  auto* installer = engine::Resources::Load<QuestManagerInstaller>(QuestManagerInstallerPath);
  ASSERT_NE(installer, nullptr);
  // The pointers are compared, so the installer must refer to the very registry that was loaded
  // above and not to another one with equal contents.
  EXPECT_EQ(installer->_questManager, registry);
}

TEST_F(QuestDataTest, TwoRewardsOfOneNameAreFound) {
  auto& db = engine::AssetDatabase::Current();
  auto* registry = db.Create<QuestManager>("Registry");
  auto* value = Value<DataSystem::IntegerData>("V");
  // The two rewards named "Twice" are separate objects in different quests, with different goals
  // and amounts, so the name alone must bring them together. "Once" has a single object and must
  // stay out of the result. The experience data may be null because the search reads only the
  // names.
  auto* a = Quest<IntegerQuest, int32_t>(value, {{1, {Reward("Twice", 1, nullptr), Reward("Once", 1, nullptr)}}});
  auto* b = Quest<IntegerQuest, int32_t>(value, {{2, {Reward("Twice", 2, nullptr)}}});
  registry->integerQuestList = {a, b};
  EXPECT_EQ(SharedRewardNames(*registry), std::vector<std::string>{"Twice"});
}

TEST_F(QuestDataTest, TheTestersQuestsFollowItsOwnValues) {
  auto* floatQuest = engine::Resources::Load<BaseQuest<float>>(TesterFloatQuestPath);
  auto* charQuest = engine::Resources::Load<BaseQuest<char16_t>>(TesterCharQuestPath);
  ASSERT_NE(floatQuest, nullptr);
  ASSERT_NE(charQuest, nullptr);
  // Loading the same path again must give the same object for this comparison to hold, so it
  // checks that the quest follows the tester's own value and not merely one of the same type.
  EXPECT_EQ(floatQuest->DataType(), engine::Resources::Load<DataSystem::FloatData>(TesterFloatDataPath));
  EXPECT_EQ(charQuest->DataType(), engine::Resources::Load<DataSystem::CharData>(TesterCharDataPath));
  // The single goal is asserted first because the next line reads element 0.
  ASSERT_EQ(charQuest->_questGoal.size(), 1u);
  EXPECT_EQ(charQuest->_questGoal[0].QuestGoal, u'B');
  EXPECT_NE(engine::Resources::Load<BaseQuest<int32_t>>(TesterIntegerQuestPath), nullptr);
}

}  // namespace
