// The quest panel's chord and rows, and the quest tester's keys, driven by
// key and pointer-free input through frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/onboarding/quests/QuestManager.h"
#include "game/onboarding/quests/QuestTester.h"
#include "game/onboarding/quests/QuestUIItem.h"
#include "game/onboarding/quests/QuestUIManager.h"
#include "game/online/data/CharData.h"
#include "game/online/data/FloatData.h"
#include "game/online/data/IDataSerializer.h"
#include "tests/game/onboarding/QuestFixture.h"

namespace {

using namespace QuestSystem;
using DataSystem::IntegerData;
using engine::KeyCode;

// A row as the panel's template makes it, without the layout.
engine::GameObject* MakeRow(engine::Transform* parent) {
  // Parented at once, so the row is the panel's child by the time the caller gets it and goes with
  // the panel when that is hidden.
  engine::GameObject* row = engine::GameObject::Create("Row", parent);
  auto* item = row->AddComponent<QuestUIItem>();
  auto text = [&](const char* name) {
    return engine::GameObject::Create(name, row->transform())->AddComponent<engine::ui::Text>();
  };
  item->_titleText = text("Title");
  item->_descriptionText = text("Description");
  item->_progressBarText = text("Progress");
  item->_progressBarFill = engine::GameObject::Create("Fill", row->transform())->AddComponent<engine::ui::Image>();
  engine::GameObject* claim = engine::GameObject::Create("Claim", row->transform());
  // Ties the button's click to the row's claim. A test can then go through the button instead of
  // calling Claim itself.
  item->BindClaimButton(claim->AddComponent<engine::ui::Button>());
  item->_claimButton = claim;
  // Starts hidden, so a visible button later proves that the row found a reward waiting and showed
  // it.
  claim->SetActive(false);
  return row;
}

// Wires one quest, a registry and a panel manager by hand, then drives them through key input and
// frames. Nothing calls the manager to open the panel.
class QuestPanelTest : public QuestFixture {
 protected:
  QuestPanelTest() {
    upgrades = Value<IntegerData>("Upgrades");
    experience = Value<IntegerData>("Experience");
    // Goal 10 pays 5 and goal 20 has no reward, so after one collection nothing is left to claim,
    // even with both goals reached.
    quest = Quest<IntegerQuest, int32_t>(upgrades, {{10, {Reward("Goal10", 5, experience)}}, {20, {}}}, "Upgrade");
    registry = engine::AssetDatabase::Current().Create<QuestManager>("Registry");
    registry->integerQuestList = {quest};
    engine::GameObject* root = engine::GameObject::Create("Quests");
    manager = root->AddComponent<QuestUIManager>();
    // Hands over the registry directly, so no container is needed.
    manager->Construct(registry);
    panel = engine::GameObject::Create("Panel", root->transform());
    // Closed at the start, so the first chord opens the panel.
    panel->SetActive(false);
    manager->_questPanel = panel;
    manager->_gridUiParent = panel->transform();
    // Counts its calls, which is how the tests tell kept rows from rows made anew.
    manager->_gridUiItem = [this](engine::Transform* parent) {
      ++rowsMade;
      return MakeRow(parent);
    };
  }
  // One key change for each frame, so a press and its release fall into different frames and
  // neither is lost.
  void Key(KeyCode key, bool down) {
    engine::InputFeed::Key(key, down);
    app.Step(1.0f / 60);
  }
  // Z is held while X goes down. Both are released again, so the next chord starts from fresh
  // presses.
  void Chord() {
    Key(KeyCode::Z, true);
    Key(KeyCode::X, true);
    Key(KeyCode::X, false);
    Key(KeyCode::Z, false);
  }
  // Null as long as the panel has no children, that is before the first opening.
  QuestUIItem* Row() {
    auto* row = panel->transform()->childCount() ? panel->transform()->GetChild(0)->gameObject() : nullptr;
    return row ? row->GetComponent<QuestUIItem>() : nullptr;
  }

  IntegerData* upgrades = nullptr;
  IntegerData* experience = nullptr;
  IntegerQuest* quest = nullptr;
  QuestManager* registry = nullptr;
  QuestUIManager* manager = nullptr;
  engine::GameObject* panel = nullptr;
  int rowsMade = 0;
};

TEST_F(QuestPanelTest, ZAndXToggleThePanelAndTheRowsAreMadeOnce) {
  Key(KeyCode::X, true);
  Key(KeyCode::X, false);
  EXPECT_FALSE(panel->activeSelf()) << "X alone does nothing";
  EXPECT_EQ(rowsMade, 0);

  Chord();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(rowsMade, 1);
  Chord();
  EXPECT_FALSE(panel->activeSelf());
  // The third chord is the second opening. It finds the row from the first one, so neither the
  // count nor the number of children grows.
  Chord();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(rowsMade, 1) << "kept";
  EXPECT_EQ(panel->transform()->childCount(), 1);
}

TEST_F(QuestPanelTest, ARowShowsProgressFollowsItsQuestAndHidesClaimOnceCollected) {
  // Set before the panel opens, so the row must read the value itself when it is first shown. Goal
  // 10 is reached and progress runs towards 20: 15/20, or 0.75.
  upgrades->Set(15);
  Chord();
  QuestUIItem* row = Row();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->_titleText->text, "Upgrade");
  EXPECT_EQ(row->_descriptionText->text, "Upgrade description");
  EXPECT_EQ(row->_progressBarText->text, "15/20");
  EXPECT_FLOAT_EQ(row->_progressBarFill->fillAmount(), 0.75f);
  EXPECT_TRUE(row->_claimButton->activeSelf()) << "goal 10's reward waits";

  // Followed from its first content, without a hide and show.
  upgrades->Set(25);
  // The text shows the true value past the goal, while the fill stops at 1.
  EXPECT_EQ(row->_progressBarText->text, "25/20");
  EXPECT_FLOAT_EQ(row->_progressBarFill->fillAmount(), 1.0f);

  row->_claimButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(experience->Get(), 5);
  EXPECT_FALSE(row->_claimButton->activeSelf());
  // Goal 20 is reached at 25 but has no reward, so another claim leaves the experience at 5.
  row->Claim();
  EXPECT_EQ(experience->Get(), 5) << "nothing left to collect";

  // Hidden, it follows nothing; shown again, it catches up.
  Chord();
  // The fall happens while the panel is hidden, so the old text stays. On showing, goal 10 is
  // active again, and the text is -5/10 with the fill held at 0.
  upgrades->Set(-5);
  EXPECT_EQ(row->_progressBarText->text, "25/20");
  Chord();
  EXPECT_EQ(row->_progressBarText->text, "-5/10");
  EXPECT_FLOAT_EQ(row->_progressBarFill->fillAmount(), 0.0f);
}

// Keeps what it was handed and gives it back, so the test sees what the
// tester serialises and reads.
class RecordingSerializer final : public DataSystem::IDataSerializer {
 public:
  std::string Serialize() override { return "values " + std::to_string(value->Get()); }
  // Stores its own string, because the view need not outlive the call.
  void Deserialize(std::string_view json) override { read.emplace_back(json); }
  // Not owned. It must be set before Serialize runs, which reads through it unchecked.
  IntegerData* value = nullptr;
  std::vector<std::string> read;
};

TEST_F(QuestPanelTest, TheTestersKeysDriveItsValuesSerialiseReadBackAndCount) {
  auto* tester = engine::GameObject::Create("Tester")->AddComponent<Common::Test::QuestTester>();
  // Kept off until its data and serializer are set, so it does not run half filled.
  tester->setEnabled(false);
  auto* number = Value<DataSystem::FloatData>("Number");
  auto* letter = Value<DataSystem::CharData>("Letter");
  tester->integerQuestData = upgrades;
  tester->integerQuest = quest;
  tester->floatQuestData = number;
  tester->charQuestData = letter;
  tester->charQuest = Quest<CharQuest, char16_t>(letter, {{u'B', {}}}, "Letter");
  RecordingSerializer serializer;
  serializer.value = upgrades;
  tester->Construct(registry, nullptr);
  tester->dataSerializer = &serializer;
  tester->setEnabled(true);

  // One press steps all three values: 1, 0.1 and the letter B. It then serialises them, so the
  // text already holds the new value.
  Key(KeyCode::Space, true);
  Key(KeyCode::Space, false);
  EXPECT_EQ(upgrades->Get(), 1);
  EXPECT_FLOAT_EQ(number->Get(), 0.1f);
  EXPECT_EQ(letter->Get(), u'B');
  EXPECT_EQ(tester->JsonData, "values 1");
  EXPECT_TRUE(console.Contains("Json: values 1"));
  EXPECT_TRUE(
      console.Contains("Goal: 10 / Current: 1 \nIsCompleted: False \nQuest UI Variables: (Upgrade, "
                       "Upgrade description) \n \n"));
  EXPECT_TRUE(console.Contains("Goal: B / Current: B \nIsCompleted: True"));

  // The reverse step, which brings the values back to 0, 0 and A and serialises again.
  Key(KeyCode::A, true);
  Key(KeyCode::A, false);
  EXPECT_EQ(upgrades->Get(), 0);
  EXPECT_FLOAT_EQ(number->Get(), 0.0f);
  EXPECT_EQ(letter->Get(), u'A');
  EXPECT_EQ(tester->JsonData, "values 0");

  // Differs from the current value 0, so the serializer receiving "values 1" shows that S passes
  // on the field's text and does not serialise afresh.
  tester->JsonData = "values 1";
  Key(KeyCode::S, true);
  Key(KeyCode::S, false);
  EXPECT_EQ(serializer.read, std::vector<std::string>{"values 1"});

  Key(KeyCode::D, true);
  Key(KeyCode::D, false);
  // The counts come from the registry, which lists one integer quest. The letter quest is driven
  // by the tester but not registered, so characters count 0. They are logged as errors.
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Get Int Quests: 1"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Get float Quests: 0"));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Get char Quests: 0"));

  // Without a serializer the keys still act on the values and say why nothing is written.
  tester->dataSerializer = nullptr;
  console.Clear();
  // The keys stay down through the later frames. Exactly three errors, and 1 - 1 = 0 for the
  // value, show that a held key acts once.
  Key(KeyCode::Space, true);
  Key(KeyCode::A, true);
  Key(KeyCode::S, true);
  EXPECT_EQ(upgrades->Get(), 0);
  EXPECT_EQ(console.Count(engine::LogType::Error), 3u) << "Space, A and S each say so";
}

}  // namespace
