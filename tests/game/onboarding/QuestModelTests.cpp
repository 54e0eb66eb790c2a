// The quest model: goals walked against the followed value, rewards claimed
// once through their device preference, the registry by type, its installer,
// and the experience-to-level handler.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/static/LevelDataContainer.h"
#include "game/onboarding/quests/ExperienceEventHandler.h"
#include "game/onboarding/quests/QuestManager.h"
#include "game/onboarding/quests/QuestUIItem.h"
#include "game/online/data/CharData.h"
#include "game/online/data/FloatData.h"
#include "tests/game/onboarding/QuestFixture.h"

namespace {

using namespace QuestSystem;
using DataSystem::CharData;
using DataSystem::IntegerData;

// Words rather than the 1 or 0 that std::to_string gives, so a flag is not mistaken for a count in
// a joined figure.
std::string B(bool b) { return b ? "true" : "false"; }

// Goals 10, 20 and 30 over one value, one experience reward each.
struct GoalsQuest {
  IntegerData* value = nullptr;
  IntegerData* experience = nullptr;
  IntegerQuest* quest = nullptr;
};

// Shared by the plain tests and, through a derived class, by the table of figures. Its members are
// public because the table's lambdas stand outside the class.
class QuestModelTest : public QuestFixture {
 public:
  // The amounts differ so that the experience total tells which goals have paid: 5 after the
  // first, 5 + 7 = 12 after the second. Each reward has its own name and so its own claimed flag.
  GoalsQuest TenTwentyThirty() {
    GoalsQuest q;
    q.value = Value<IntegerData>("Upgrades");
    q.experience = Value<IntegerData>("Experience");
    q.quest = Quest<IntegerQuest, int32_t>(q.value, {{10, {Reward("Reward10", 5, q.experience)}},
                                                     {20, {Reward("Reward20", 7, q.experience)}},
                                                     {30, {Reward("Reward30", 9, q.experience)}}});
    return q;
  }
  // Returns the quest log's messages in the order they were written, without their markup. Entries
  // that lack the marker are passed over, so other logging cannot upset a comparison of the whole
  // list.
  std::vector<std::string> QuestLines() const {
    std::vector<std::string> out;
    for (const auto& e : console.entries())
      if (auto at = e.message.find("[Quest] "); at != std::string::npos) {
        // The marker, with its trailing space, is 8 characters long, so the text starts right
        // behind it.
        std::string line = e.message.substr(at + 8);
        // Cuts the closing colour tag and what follows. Without a tag, find gives npos and substr
        // keeps the whole line.
        out.push_back(line.substr(0, line.find("</color>")));
      }
    return out;
  }
};

// Each row computes one figure as text.
struct FigureCase {
  // Becomes part of the test's name, so it must be unique in the table and hold just letters,
  // digits and underscores.
  const char* name;
  // Takes the base fixture because the derived one is declared further down. Rows that need the
  // helpers cast to QuestFigureTest, which is valid because the test body passes itself.
  std::function<std::string(QuestModelTest&)> figure;
  std::string expected;
};

// Runs each table row as its own test with a fresh fixture, so assets and claimed flags from one
// row do not reach the next.
class QuestFigureTest : public QuestModelTest, public ::testing::WithParamInterface<FigureCase> {
 public:
  // The quest model's figures need the fixture's helpers from the table rows.
  using QuestModelTest::Quest;
  using QuestModelTest::QuestLines;
  using QuestModelTest::Reward;
  using QuestModelTest::TenTwentyThirty;
  using QuestModelTest::Value;
  engine::ConsoleCapture& Console() { return console; }
};

// The level is the number of thresholds the experience has reached, and meeting one exactly
// counts. With 100 and 250, 99 gives 0, 100 gives 1 and 250 gives 2.
std::string Level(std::vector<int32_t> thresholds, int32_t experience) {
  return std::to_string(ExperienceEventHandler::LevelFor(thresholds, experience));
}

// Uses the table from the repository's data folder, which the fixture has set as the data path. A
// missing table turns into the text "no table", so the row fails with a readable difference
// instead of a null access.
std::string AuthoredLevel(int32_t experience) {
  auto* table = engine::Resources::Load<Global::Data::LevelDataContainer>("Balance/LevelDataContainer");
  return table ? Level(table->LevelByExperience, experience) : "no table";
}

// Both sides are text, so a failure prints the whole figure and shows which part of it differs.
TEST_P(QuestFigureTest, Figure) { EXPECT_EQ(GetParam().figure(*this), GetParam().expected); }

// The last argument names each test after its row. Without it the tests would be numbered, and
// inserting a row would rename those behind it.
INSTANTIATE_TEST_SUITE_P(
    Quests, QuestFigureTest,
    ::testing::Values(FigureCase{"Thresholds99",
                                 [](QuestModelTest&) {
                                   // One short of the first threshold, so none is reached and the
                                   // level is 0.
                                   return Level({100, 250}, 99);
                                 },
                                 "0"},
                      FigureCase{"Thresholds100",
                                 [](QuestModelTest&) {
                                   return Level({100, 250}, 100);
                                 },
                                 "1"},
                      FigureCase{"Thresholds250",
                                 [](QuestModelTest&) {
                                   // Exactly the last threshold: both are reached, and the level
                                   // ends at the size of the table.
                                   return Level({100, 250}, 250);
                                 },
                                 "2"},
                      FigureCase{"Authored0", [](QuestModelTest&) { return AuthoredLevel(0); }, "1"},
                      FigureCase{"Authored30", [](QuestModelTest&) { return AuthoredLevel(30); }, "2"},
                      FigureCase{"Authored8990", [](QuestModelTest&) { return AuthoredLevel(8990); }, "30"},
                      FigureCase{"ActiveGoalAt15",
                                 [](QuestModelTest& fx) {
                                   auto q = static_cast<QuestFigureTest&>(fx).TenTwentyThirty();
                                   // 15 has passed goal 10 but not 20, so 20 is the active goal.
                                   // That goal 10 is still unclaimed plays no part here.
                                   q.value->Set(15);
                                   auto [goal, current, done] = q.quest->GetRemainingAndCurrentValue();
                                   return std::to_string(goal) + " " + std::to_string(current) + " " + B(done);
                                 },
                                 "20 15 false"},
                      FigureCase{"ReadyAt15LogsGoal10",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   auto q = f.TenTwentyThirty();
                                   q.value->Set(15);
                                   // Drops whatever the set-up logged, so the lines below come
                                   // from the check alone.
                                   f.Console().Clear();
                                   // Collecting looks at a different goal than progress does: at
                                   // 15 the active goal is 20, but the check stops at 10, the
                                   // first goal that is reached and still unclaimed.
                                   auto [allClaimed, goal] = q.quest->CheckReadyToCollect();
                                   std::string out = B(allClaimed) + " " + std::to_string(goal.QuestGoal);
                                   for (const std::string& line : f.QuestLines()) out += " | " + line;
                                   return out;
                                 },
                                 "false 10 | quest completed 10 | quest get claimed 10"},
                      FigureCase{"AllDoneAt35",
                                 [](QuestModelTest& fx) {
                                   auto q = static_cast<QuestFigureTest&>(fx).TenTwentyThirty();
                                   // Beyond the last goal there is no next one, so 30 stays the
                                   // reported goal with the done flag set. Its reward list comes
                                   // back empty and GetReward gives null, although nothing was
                                   // claimed.
                                   q.value->Set(35);
                                   auto active = q.quest->GetActiveQuest();
                                   return std::to_string(active.activeQuest) + " " + B(active.doneAllQuests) + " " +
                                          std::to_string(active.reward.Rewards.size()) + " " +
                                          B(q.quest->GetReward() == nullptr);
                                 },
                                 "30 true 0 true"},
                      FigureCase{"NoGoalsIsDone",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   // An empty goal list counts as done with goal 0 and has nothing
                                   // to collect, so callers get an answer without a goal to index.
                                   auto* quest = f.Quest<IntegerQuest, int32_t>(f.Value<IntegerData>("V"), {});
                                   auto active = quest->GetActiveQuest();
                                   return std::to_string(active.activeQuest) + " " + B(active.doneAllQuests) + " " +
                                          B(quest->CheckReadyToCollect().first);
                                 },
                                 "0 true true"},
                      FigureCase{"CharCAtDIsNotDone",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   auto* letter = f.Value<CharData>("Letter");
                                   // A character goal is met by equality, not by reaching it: D
                                   // lies beyond C, yet the goal C is open at D and met at C.
                                   // Number goals are met from their value upwards.
                                   auto* quest = f.Quest<CharQuest, char16_t>(letter, {{u'C', {}}});
                                   letter->Set(u'D');
                                   const bool atD = quest->CheckIsCompleted(u'C');
                                   letter->Set(u'C');
                                   return B(atD) + " " + B(quest->CheckIsCompleted(u'C'));
                                 },
                                 "false true"},
                      FigureCase{"FloatGoalMetAtItsValue",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   auto* number = f.Value<DataSystem::FloatData>("Number");
                                   // 2.5 has an exact float form, so the second check tests the
                                   // boundary itself and not a rounding of it.
                                   auto* quest = f.Quest<FloatQuest, float>(number, {{2.5f, {}}});
                                   number->Set(2.4f);
                                   const bool below = quest->CheckIsCompleted(2.5f);
                                   number->Set(2.5f);
                                   return B(below) + " " + B(quest->CheckIsCompleted(2.5f));
                                 },
                                 "false true"},
                      FigureCase{"SecondOfTwoRewards",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   auto* value = f.Value<IntegerData>("V");
                                   auto* experience = f.Value<IntegerData>("Experience");
                                   auto* first = f.Reward("First", 3, experience);
                                   auto* second = f.Reward("Second", 4, experience);
                                   auto* quest = f.Quest<IntegerQuest, int32_t>(value, {{5, {first, second}}});
                                   value->Set(5);
                                   // Claims one reward behind the quest's back, leaving the goal
                                   // half collected. The collection must still find the goal and
                                   // pay just the second reward: 3 + 4 = 7, where paying the first
                                   // again would give 10.
                                   first->Claim();
                                   auto [claimedBefore, goal] = quest->CollectReward();
                                   return B(claimedBefore) + " " + std::to_string(goal.QuestGoal) + " " +
                                          B(second->GetClaimed()) + " " + std::to_string(experience->Get()) + " " +
                                          B(quest->CheckReadyToCollect().first);
                                 },
                                 "true 5 true 7 true"},
                      FigureCase{"DoubleClaimPaysOnce",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   auto* experience = f.Value<IntegerData>("Experience");
                                   auto* reward = f.Reward("Once", 25, experience);
                                   reward->Claim();
                                   // The second claim finds the flag set and adds nothing, so the
                                   // total is 25 and not 50. The preference under the reward's
                                   // name holds 1.
                                   reward->Claim();
                                   return std::to_string(experience->Get()) + " " +
                                          std::to_string(engine::PlayerPrefs::GetInt("Once"));
                                 },
                                 "25 1"},
                      FigureCase{"NamesShareAFlag",
                                 [](QuestModelTest& fx) {
                                   auto& f = static_cast<QuestFigureTest&>(fx);
                                   auto* experience = f.Value<IntegerData>("Experience");
                                   f.Reward("Same", 10, experience)->Claim();
                                   // A separate asset that was not claimed itself. It reads as
                                   // claimed because the flag belongs to the name, and the
                                   // experience stays at the 10 its namesake paid.
                                   auto* twin = f.Reward("Same", 10, experience);
                                   return B(twin->GetClaimed()) + " " + std::to_string(experience->Get());
                                 },
                                 "true 10"},
                      FigureCase{"ProgressText",
                                 [](QuestModelTest&) { return QuestUIItem::ProgressBarStringFormetter(20, 15); },
                                 "15/20"},
                      FigureCase{"ProgressFraction",
                                 [](QuestModelTest&) {
                                   std::ostringstream out;
                                   // 15 of 20 is 0.75. A negative value is held at 0 and one past
                                   // the goal at 1, so the bar cannot leave its range. The stream
                                   // prints these without the trailing zeros std::to_string would
                                   // add.
                                   out << QuestUIItem::ProgressBarPercenter(20, 15) << " "
                                       << QuestUIItem::ProgressBarPercenter(20, -5) << " "
                                       << QuestUIItem::ProgressBarPercenter(20, 25) << " "
                                       << QuestUIItem::ProgressBarPercenter(10, 0);
                                   return out.str();
                                 },
                                 "0.75 0 1 0"}),
    [](const ::testing::TestParamInfo<FigureCase>& p) { return std::string(p.param.name); });

TEST_F(QuestModelTest, OneCollectionClaimsTheFirstWaitingGoalOnlyAndAFallenValueReopensItsGoal) {
  GoalsQuest q = TenTwentyThirty();
  // Reaches goals 10 and 20 but not 30, so two rewards are waiting at once and the test can tell
  // one collection from two.
  q.value->Set(25);
  auto [claimedBefore, goal] = q.quest->CollectReward();
  EXPECT_FALSE(claimedBefore);
  EXPECT_EQ(goal.QuestGoal, 10);
  EXPECT_EQ(q.experience->Get(), 5) << "goal 20 waits for the next collection";
  // The first collection has set goal 10's flag, so the check moves on to 20.
  EXPECT_EQ(q.quest->CheckReadyToCollect().second.QuestGoal, 20);
  EXPECT_EQ(q.quest->CollectReward().second.QuestGoal, 20);
  EXPECT_EQ(q.experience->Get(), 12);

  console.Clear();
  // With 10 and 20 claimed and 30 not reached, a further collection returns a goal without
  // rewards, leaves the experience at 12 and logs that all is claimed.
  auto [nothing, empty] = q.quest->CollectReward();
  EXPECT_FALSE(nothing);
  EXPECT_TRUE(empty.Rewards.empty());
  EXPECT_EQ(q.experience->Get(), 12);
  EXPECT_EQ(QuestLines().back(), "all reward claimed !!!!!");

  // Progress and claims are kept apart. Goals are judged by the current value, so 10 is active
  // again at 5, while its claimed flag lives in the preferences and is not taken back.
  q.value->Set(5);
  EXPECT_EQ(std::get<0>(q.quest->GetRemainingAndCurrentValue()), 10) << "open again";
  EXPECT_TRUE(q.quest->CheckReadyToCollect().first) << "its flag stays set";
}

// Each entry is the active goal, the new value and the done flag, as one event delivers them.
TEST_F(QuestModelTest, AValueChangeRaisesTheActiveGoalTheCarriedValueAndCompletionWhileTheAssetIsEnabled) {
  GoalsQuest q = TenTwentyThirty();
  std::vector<std::string> seen;
  // The listener writes to seen by reference. seen is declared first, so it is destroyed after the
  // subscription.
  engine::Subscription s = q.quest->OnQuestDataUpdated().Add([&](int32_t goal, int32_t current, bool done) {
    seen.push_back(std::to_string(goal) + " " + std::to_string(current) + " " + B(done));
  });
  q.value->Set(10);
  // 10 + 25 = 35 jumps over goals 20 and 30 in one change and raises one event, which names the
  // last goal as done.
  q.value->Increase(25);
  // Called directly to stand in for the asset being disabled. The change to 3 then leaves no
  // entry, and enabling adds none by itself. The next one comes from the change to 12.
  q.quest->OnDisable();
  q.value->Set(3);
  q.quest->OnEnable();
  q.value->Set(12);
  EXPECT_EQ(seen, (std::vector<std::string>{"20 10 false", "30 35 true", "20 12 false"}));
}

// The order matters if the process ends between the two steps: the flag is already on disk, so the
// same reward cannot be paid again in the next run.
TEST_F(QuestModelTest, AClaimWritesItsFlagToTheFileBeforeTheExperienceGrows) {
  auto* experience = Value<IntegerData>("Experience");
  auto* reward = Reward("Saved", 15, experience);
  std::string fileAtIncrease;
  // Reads the file inside the experience's own event, at the moment of the increase. Reading it
  // after Claim returns would not show which came first.
  engine::Subscription s = experience->OnDataUpdated().Add(
      [&](int32_t) { fileAtIncrease = ReadTextFile(prefsFolder.path() / "prefs.json"); });
  reward->Claim();
  EXPECT_NE(fileAtIncrease.find("\"Saved\""), std::string::npos) << "written before Increase: " << fileAtIncrease;
  EXPECT_TRUE(console.Contains("[Quest] Saved Claimed: 15"));

  engine::PlayerPrefs::Reset();  // a new run reads the file
  EXPECT_TRUE(reward->GetClaimed());
  // The flag is compared with 1 and not tested for being non-zero, so 2 reads as unclaimed.
  engine::PlayerPrefs::SetInt("Saved", 2);
  EXPECT_FALSE(reward->GetClaimed()) << "only 1 means claimed";
  // What a row can show of a reward: a label, the amount as text and the kind.
  EXPECT_EQ(reward->GetUIVariables(), std::make_tuple(std::string("Exp"), std::string("15"), QuestType::Experience));
}

TEST_F(QuestModelTest, TheRegistryListsByTypeRefusesOtherTypesAndItsInstallerBindsIt) {
  auto& db = engine::AssetDatabase::Current();
  auto* registry = db.Create<QuestManager>("Registry");
  GoalsQuest q = TenTwentyThirty();
  registry->integerQuestList = {q.quest};
  auto* letter = Quest<CharQuest, char16_t>(Value<CharData>("Letter"), {{u'A', {}}});
  registry->charQuestList = {letter};

  // Asked through the const interface, as users of the binding see it, and not through the asset's
  // own lists.
  const IQuestManager& manager = *registry;
  ASSERT_TRUE(manager.GetAllQuestsByType<int32_t>());
  EXPECT_EQ(*manager.GetAllQuestsByType<int32_t>(), std::vector<IQuest<int32_t>*>{q.quest});
  // A supported type without quests gives an empty list, which differs from the unsupported type
  // below: that gives no list at all and logs an error. Callers must test the result before they
  // use it.
  EXPECT_TRUE(manager.GetAllQuestsByType<float>()->empty());
  EXPECT_EQ(manager.GetAllQuestsByType<char16_t>()->size(), 1u);
  EXPECT_FALSE(manager.GetAllQuestsByType<int64_t>());
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Quest type Int64 is not supported."));

  auto* installer = db.Create<QuestManagerInstaller>("Installer");
  installer->_questManager = registry;
  engine::di::Container container;
  installer->InstallBindings(container);
  // Both sides are interface pointers, as the container hands out the interface. The installer
  // binds the very registry it was given and not a copy.
  EXPECT_EQ(container.Resolve<IQuestManager>(), static_cast<IQuestManager*>(registry));
  // Identifiers differ even between quests of different value types.
  EXPECT_NE(q.quest->GetID(), letter->GetID());
}

TEST_F(QuestModelTest, TheLevelFollowsExperienceAndIsSetOnlyWhenItChanges) {
  auto* experience = Value<IntegerData>("Experience");
  auto* level = Value<IntegerData>("Level");
  auto* table = engine::AssetDatabase::Current().Create<Global::Data::LevelDataContainer>("Levels");
  table->LevelByExperience = {100, 250};
  auto* handler = engine::GameObject::Create("Levels")->AddComponent<ExperienceEventHandler>();
  // Adding the component leaves it enabled, so it is switched off while its fields are filled.
  // Enabling it afterwards makes it start with both values and the table in place.
  handler->setEnabled(false);
  handler->_experienceData = experience;
  handler->_levelData = level;
  handler->_levelDataContainer = table;
  handler->setEnabled(true);
  int levelSets = 0;
  // Subscribed after the handler is enabled, so a level set on enabling would not be counted.
  engine::Subscription s = level->OnDataUpdated().Add([&](int32_t) { ++levelSets; });

  experience->Set(120);
  EXPECT_EQ(level->Get(), 1);
  EXPECT_EQ(levelSets, 1);
  console.Clear();
  // 200 is still between 100 and 250, so the level stays 1. The handler logs the experience but
  // does not set the level, and its listeners stay quiet.
  experience->Set(200);
  EXPECT_EQ(levelSets, 1) << "the level stays";
  EXPECT_EQ(QuestLines(), std::vector<std::string>{"ExperienceUpdateHandle: 200"});
  console.Clear();
  experience->Increase(300);
  EXPECT_EQ(level->Get(), 2);
  // 200 + 300 = 500 passes 250 and gives level 2. The order of the lines follows the work:
  // experience received, level worked out, level set.
  EXPECT_EQ(QuestLines(),
            (std::vector<std::string>{"ExperienceUpdateHandle: 500", "LevelUpdateHandle: 2", "New level set: 2"}));

  handler->setEnabled(false);
  // A listening handler would find no threshold reached at 0 and set the level to 0, so a level
  // still at 2 shows that it has let go.
  experience->Set(0);
  EXPECT_EQ(level->Get(), 2) << "a disabled handler listens to nothing";
}

}  // namespace
