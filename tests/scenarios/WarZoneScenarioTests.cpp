// A whole battle as a player fights it, on the whole game headless: a
// village with a barracks and a deck of three, the battle button, every
// deploy button pressed with the pointer whenever it holds a charge, the
// seeded battle to its finish, the loot written at the opponent's fall and
// taken in behind the curtain, and the same seed replaying the same battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/charges/UserWarZoneResourceProduction.h"
#include "game/battle/deploy/SoldierSpawnAreaController.h"
#include "game/battle/loot/UIWarZoneCurrencyManager.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/soldier/WarZoneSoldier.h"
#include "game/battle/spawn/WarZoneSoldierSpawner.h"
#include "engine/core/Enum.h"
#include "engine/core/Console.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/common/CurrencyType.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/interface/UIBattleButton.h"
#include "game/scenes/SceneNames.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "tests/game/village/VillageScene.h"
#include "tests/support/BattleSupport.h"
#include "tests/support/SaveEdits.h"

namespace {

using WarZone::WarGameState;

// What a battle ended with.
struct Finish {
  WarGameState state = WarGameState::NONE;
  int frame = 0;
  int playerSoldiers = 0;
  int enemySoldiers = 0;
  int killElixir = 0;
  int opponentGold = 0;
  int opponentElixir = 0;
  int stolenGold = 0;
  int stolenElixir = 0;
  std::string finishTitle;

  bool operator==(const Finish&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Finish& f) {
  return out << "{state " << static_cast<int>(f.state) << ", frame " << f.frame << ", soldiers " << f.playerSoldiers
             << "/" << f.enemySoldiers << ", kill elixir " << f.killElixir << ", stolen " << f.stolenGold << "/"
             << f.stolenElixir << "}";
}

class WarZoneScenarioTest : public VillageSceneFixture {
 protected:
  static constexpr int kMaxBattleFrames = 60 * 600;

  // A clean start, then a restart with a level-3 barracks and a deck of three.
  void StartWithBarracks() {
    StartVillage();
    ASSERT_TRUE(Quit());
    EndApplication();
    engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
    test::AddBarracks(map, 3);
    WriteText(File("BuildingMapData"), map.dump());
    engine::Json deck = engine::Json::parse(ReadText(File("SoldierDeckData")));
    deck["soldiers"] = {0, 1, 2};
    WriteText(File("SoldierDeckData"), deck.dump());
    NewApplication();
    StartVillage(false);
  }

  void Click(engine::Component* c) {
    const engine::Rect r = static_cast<engine::ui::RectTransform*>(c->transform())->ScreenRect();
    const engine::Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    Press(at);
    Release(at);
  }

  static engine::Scene* War() { return engine::SceneManager::GetSceneByName(Scenes::SceneNames::WarZone); }

  int Balance(Global::Data::CurrencyType type) {
    return In<InVillage::VillageCurrencyManager>().GetCurrencyAmount(type);
  }

  // From the battle button to the finish, pressing every charged deploy
  // button, then the finish view's way back.
  Finish Fight(uint32_t seed) {
    Finish f;
    engine::Random::InitState(seed);
    Click(Village()->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
    if (!StepUntil([] { return War() != nullptr; }, 15)) return f;
    auto* versus = Service<WarZone::VSPanelManager>();
    if (!StepUntil([&] { return !versus->IsShown(); }, 15)) return f;
    engine::Scene* war = War();
    WarZone::WarZoneFinishController* finish = test::BattleFinish(war);
    if (!finish) return f;
    auto* generator = war->FindObjectOfType<WarZone::FakeDataGenerator>();
    f.opponentGold = generator->fakeData.gold;
    f.opponentElixir = generator->fakeData.elixir;
    for (; f.frame < kMaxBattleFrames && finish->GameState() == WarGameState::NONE; ++f.frame) {
      bool pressed = false;
      for (auto* area : war->FindObjectsOfType<WarZone::SoldierSpawnAreaController>())
        if (area->Production() && area->Production()->ProduceAmount() > 0) {
          Click(area->SoldierButton());
          pressed = true;
          f.frame += 2;
          ++f.playerSoldiers;
          break;
        }
      if (!pressed) Frames(1);
    }
    f.state = finish->GameState();
    for (auto* soldier : war->FindObjectsOfType<WarZone::WarZoneSoldier>())
      if (soldier->OwnType() == WarZone::TargetOwnType::Enemy) ++f.enemySoldiers;
    f.killElixir = war->FindObjectOfType<WarZone::UIWarZoneCurrencyManager>()->CurrentData().userElixirFromTakenSoldier;
    auto* stolen = Service<Global::Data::StolenCurrenciesHolder>();
    f.stolenGold = stolen->StolenGold;
    f.stolenElixir = stolen->StolenElixir;
    Frames(30);
    if (engine::ui::Button* back = test::BattleBackButton(war)) {
      for (auto* text : back->transform()->parent()->gameObject()->GetComponentsInChildren<engine::ui::Text>(true))
        if (text->gameObject()->name() == "Title") f.finishTitle = text->text;
      Click(back);
    }
    StepUntil([this] { return Village() != nullptr; }, 15);
    Frames(150);
    return f;
  }
};

TEST_F(WarZoneScenarioTest, ASeededBattleIsWonItsLootTakenInAndTheSameSeedReplaysIt) {
  ASSERT_NO_FATAL_FAILURE(StartWithBarracks());
  // The save as the battle found it, for the replay.
  std::vector<std::pair<std::filesystem::path, std::string>> saved;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    if (entry.is_regular_file()) saved.emplace_back(entry.path(), ReadText(entry.path()));
  using Global::Data::CurrencyType;
  const int goldBefore = Balance(CurrencyType::Gold);
  const int elixirBefore = Balance(CurrencyType::Elixir);
  const int goldRoom = In<InVillage::VillageCurrencyManager>().GetTotalCapacity(CurrencyType::Gold) - goldBefore;
  const int elixirRoom = In<InVillage::VillageCurrencyManager>().GetTotalCapacity(CurrencyType::Elixir) - elixirBefore;

  const Finish first = Fight(7);
  ASSERT_EQ(first.state, WarGameState::Victory) << first;
  EXPECT_EQ(first.finishTitle, "Victory");
  EXPECT_TRUE(Reported("battle Victory")) << "the run's output names the finish";
  EXPECT_FALSE(Reported("battle Defeat"));
  EXPECT_GT(first.playerSoldiers, 0);
  // The whole purse, and the kill elixir earned before the fall.
  EXPECT_EQ(first.stolenGold, first.opponentGold);
  EXPECT_EQ(first.stolenElixir, first.opponentElixir + first.killElixir);
  ASSERT_NE(Village(), nullptr);
  EXPECT_EQ(Balance(CurrencyType::Gold), goldBefore + std::min(first.stolenGold, goldRoom));
  EXPECT_EQ(Balance(CurrencyType::Elixir), elixirBefore + std::min(first.stolenElixir, elixirRoom));
  EXPECT_EQ(Service<Global::Data::StolenCurrenciesHolder>()->StolenGold, 0);
  EXPECT_EQ(Service<Global::Data::StolenCurrenciesHolder>()->StolenElixir, 0);

  // The same save and seed again: the same battle, frame for frame.
  ASSERT_TRUE(Quit());
  EndApplication();
  for (const auto& [file, text] : saved) WriteText(file, text);
  NewApplication();
  StartVillage(false);
  const Finish again = Fight(7);
  EXPECT_EQ(again, first);
}

// Every soldier kind on both sides in one battle (every attack kind: melee,
// beam, arrows, blasts and the balloon's), then back to the village and the
// quit: what the sanitizers watch in CI.
TEST_F(WarZoneScenarioTest, EveryKindFightsOnBothSidesThroughTheSceneChangesAndTheQuit) {
  ASSERT_NO_FATAL_FAILURE(StartWithBarracks());
  Click(Village()->FindObjectOfType<InGameUI::UIBattleButton>(true)->button);
  ASSERT_TRUE(StepUntil([] { return War() != nullptr; }, 15));
  auto* versus = Service<WarZone::VSPanelManager>();
  ASSERT_TRUE(StepUntil([&] { return !versus->IsShown(); }, 15));
  engine::Scene* war = War();
  auto* spawner = war->FindObjectOfType<WarZone::WarZoneSoldierSpawner>();
  ASSERT_NE(spawner, nullptr);
  console.Clear();
  for (Global::Data::BarracksSoldier kind : engine::EnumValues<Global::Data::BarracksSoldier>()) {
    spawner->OnClickSoldierButtonHandler(kind);
    WarZone::FakeDataSoldier enemy;
    enemy.type = kind;
    enemy.level = 1;
    enemy.spawnCount = 2;
    spawner->OnSpawnEnemySoldierHandler(enemy);
  }
  size_t user = 0, enemy = 0;
  for (auto* soldier : war->FindObjectsOfType<WarZone::WarZoneSoldier>())
    ++(soldier->OwnType() == WarZone::TargetOwnType::User ? user : enemy);
  const size_t kinds = engine::EnumValues<Global::Data::BarracksSoldier>().size();
  EXPECT_GE(user, kinds);
  EXPECT_GE(enemy, 2 * kinds);
  Seconds(40);
  // The balloon's attack is the one that reports itself; nothing else fails.
  for (const std::string& error : console.Messages(engine::LogType::Error))
    EXPECT_NE(error.find("not implemented"), std::string::npos) << error;
  if (test::BattleFinish(war)->GameState() == WarGameState::NONE)
    test::BattleFinish(war)->SetGameState(WarGameState::Defeat);
  Frames(2);
  Click(test::BattleBackButton(War()));
  ASSERT_TRUE(StepUntil([this] { return Village() != nullptr; }, 15));
  Frames(60);
  ASSERT_TRUE(Quit());
}

}  // namespace
