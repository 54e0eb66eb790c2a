// The versus panel's move in and out on the hand-stepped clock: the player's
// side shows its rank and a cell per deck soldier, the opponent's side its
// look, rank and soldiers and scales in after the searching wait, the move
// out leaves the panel hidden, and either move takes over from the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Console.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/battle/opponent/RankStaticData.h"
#include "game/battle/opponent/UIRankWriter.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "tests/game/interface/SoldierDeckFixture.h"

namespace {

using Kind = Global::Data::BarracksSoldier;

// Drives one versus panel through Bring, LoadEnemyData and Hide, and reads the outcome back from
// its widgets: active flags, scales, alpha, anchored positions and texts. Bring fills the player's
// cells at once and returns a task for the move in, while the opponent's side waits out the search
// and then scales in by itself. Hide waits the found time first and moves out after it. The clock
// is stepped by hand, here through Seconds, so each check sees the panel at a known moment.
class VersusPanelTest : public SoldierDeckFixture {
 protected:
  // Steps the app in slices of dt until at least the given time has passed. The small slack
  // absorbs the rounding of the summed floats, so 0.15 takes three steps of 0.05 and not four. A
  // time that is no multiple of dt is rounded up: 0.12 takes three steps as well.
  void Seconds(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) app.Step(dt);
  }
  // One flag per cell of the player's side in cell order, so a comparison checks the number of
  // cells as well as which of them are active.
  std::vector<bool> CellsShown() const {
    std::vector<bool> out;
    for (WarZone::VSSoldier* cell : versus->userPanel->vsSoldiers) out.push_back(cell->gameObject()->activeSelf());
    return out;
  }
  // Reads x alone to stand for the whole scale: 0 is a side folded away, 1 a side fully in.
  static float ScaleOf(engine::ui::RectTransform* rect) { return rect->localScale().x; }
  static std::vector<bool> Shown(const std::vector<WarZone::VSSoldier*>& cells) {
    std::vector<bool> out;
    for (WarZone::VSSoldier* cell : cells) out.push_back(cell->gameObject()->activeSelf());
    return out;
  }
  // Linear moves and distinct times, so each phase can be told apart.
  void Timing(float moveIn, float moveOut, float searching, float founded) {
    versus->moveInDuration = moveIn;
    versus->moveOutDuration = moveOut;
    versus->waitSearchingDuration = searching;
    versus->waitFoundedDuration = founded;
    versus->moveInEase = engine::tween::Ease::Linear;
    versus->moveOutEase = engine::tween::Ease::Linear;
  }
  // Name, icon and rank are fixed so that tests can compare against them; only the soldiers differ
  // from call to call.
  static WarZone::FakeData Opponent(std::vector<WarZone::FakeDataSoldier> soldiers) {
    WarZone::FakeData data;
    data.soldiers = std::move(soldiers);
    data.profile.name = "Mirewatch";
    data.profile.icon = "Icon3";
    data.rank = 2750;
    return data;
  }
};

TEST_F(VersusPanelTest, TheDeckFillsThePlayersCellsInDeckOrder) {
  *deck->Soldiers() = {Kind::Giant, Kind::Archer};
  levels->GetSoldier(Kind::Giant)->level = 3;
  // Removes the Archer's entry, using its enum value as the position in the list, so the deck
  // holds a kind without a stored level. Its cell is then expected to fall back to level 1. The
  // Giant's level is set before this, while the list is still whole.
  levels->Data().content.erase(levels->Data().content.begin() + static_cast<int>(Kind::Archer));
  auto bring = versus->Bring();
  // No step has run since Bring, so the cells must be filled inside the call itself.
  EXPECT_EQ(CellsShown(), (std::vector<bool>{true, true, false}));
  const auto& cells = versus->userPanel->vsSoldiers;
  EXPECT_EQ(cells[0]->Type(), Kind::Giant);
  EXPECT_EQ(cells[0]->levelText->text, "3");
  EXPECT_EQ(cells[1]->Type(), Kind::Archer);
  EXPECT_EQ(cells[1]->levelText->text, "1");
  EXPECT_EQ(cells[1]->nameText->text, "Archer");
  auto& archer = data->soliderTypeDataProvider->GetData(Kind::Archer);
  EXPECT_EQ(cells[1]->productRateText->text, std::to_string(archer.createTime));

  // A shorter deck next time hides the cell it no longer needs.
  Seconds(versus->waitSearchingDuration + versus->moveInDuration + 0.1f);
  *deck->Soldiers() = {Kind::Barbarian};
  auto again = versus->Bring();
  EXPECT_EQ(CellsShown(), (std::vector<bool>{true, false, false}));
}

TEST_F(VersusPanelTest, ThePlayerMovesInFirstTheOpponentAfterTheSearchAndHideLeavesNothingShown) {
  ASSERT_FALSE(versus->IsShown());
  auto bring = versus->Bring();
  EXPECT_TRUE(versus->IsShown());
  Seconds(versus->moveInDuration + 0.05f);
  EXPECT_FLOAT_EQ(ScaleOf(versus->userPanelParent), 1);
  EXPECT_FLOAT_EQ(versus->commonCanvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, 0);
  // Still searching: the opponent's side has not come yet.
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 0);
  // At the panel's own durations the search outlasts the move in, so the task is still open
  // although the player's side has arrived.
  EXPECT_FALSE(bring.IsCompleted());
  // The scale-in starts when the search ends and takes the move-in time once more, hence two waits
  // in a row.
  Seconds(versus->waitSearchingDuration);
  Seconds(versus->moveInDuration + 0.05f);
  EXPECT_TRUE(bring.IsCompletedSuccessfully());
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 1);

  auto hide = versus->Hide();
  Seconds(versus->waitFoundedDuration);
  // The found time is spent waiting, so the panel is still active here; it is switched off only
  // when the move out is done.
  EXPECT_TRUE(versus->IsShown());
  Seconds(versus->moveOutDuration + 0.1f);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(versus->IsShown());
  EXPECT_FLOAT_EQ(versus->commonCanvasGroup->alpha, 0);
  EXPECT_FLOAT_EQ(ScaleOf(versus->userPanelParent), 0);
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 0);
  // The backgrounds leave in opposite directions, so the expected offsets differ in sign.
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, -versus->bringPos);
  EXPECT_FLOAT_EQ(versus->enemyPanelBackground->anchoredPosition().x, versus->bringPos);
}

TEST_F(VersusPanelTest, ThePlayersRankIsTheRankWritersSumOverMapAndDeck) {
  auto* rank = engine::AssetDatabase::Current().Create<WarZone::RankStaticData>("rank");
  // The rank table has to be generated and handed to the panel before Bring, because Bring writes
  // the rank text.
  rank->GenerateAuto();
  Barracks(2);
  *deck->Soldiers() = {Kind::Giant, Kind::Archer};
  levels->GetSoldier(Kind::Giant)->level = 3;
  versus->userPanel->rankStaticData = rank;

  auto bring = versus->Bring();
  const auto& buildings = map->BuildingMapData();
  // Adds the parts up by hand: hall, barracks at level 2, academy, the Giant at the level 3 set
  // above and the Archer at level 1.
  const int expected = rank->GetTownHallRank(buildings.GetHallLevel()) + rank->GetBarracksRank(2) +
                       rank->GetAcademyRank(buildings.GetAcademyLevel()) + rank->GetSoldierRank(Kind::Giant, 3) +
                       rank->GetSoldierRank(Kind::Archer, 1);
  // Guards the sum: if levels 3 and 1 gave the Giant the same rank, the text could match even with
  // his level ignored.
  EXPECT_GT(rank->GetSoldierRank(Kind::Giant, 3), rank->GetSoldierRank(Kind::Giant, 1));
  EXPECT_EQ(versus->userPanel->userRank->text, std::to_string(expected));
  EXPECT_EQ(versus->userPanel->CalculateUserRank(), WarZone::UIRankWriter::CalculateUserRank(rank, map, soldiers));
  // The name and icon are the scene's: the fill leaves them.
  EXPECT_EQ(versus->userPanel->userName->text, "Player");
}

TEST_F(VersusPanelTest, TheOpponentsSideShowsItsLookRankAndTheTypeDatasCreationTime) {
  auto bring = versus->Bring();
  ASSERT_NE(versus->searchingLabel, nullptr);
  EXPECT_TRUE(versus->searchingLabel->activeSelf());
  // The second value is the charge time and the third the level. A charge time of 5 against a
  // creation time of 3 lets the cell's text tell which of the two was read.
  WarZone::FakeDataSoldier barbarian{Kind::Barbarian, 5.0f, 2, 1};
  WarZone::FakeDataSoldier archer{Kind::Archer, 7.0f, 1, 1};
  versus->LoadEnemyData(Opponent({barbarian, archer}));
  // Found: the search line goes with the opponent's arrival.
  EXPECT_FALSE(versus->searchingLabel->activeSelf());
  WarZone::VSEnemyPanel* enemy = versus->enemyPanel;
  EXPECT_EQ(enemy->enemyName->text, "Mirewatch");
  EXPECT_EQ(enemy->enemyRank->text, "2750");
  ASSERT_NE(enemy->enemyIcon->sprite, nullptr);
  EXPECT_EQ(enemy->enemyIcon->sprite->name(), "Icon3");
  // Stops the test before the cells are indexed below if their number is not the expected one.
  ASSERT_EQ(enemy->vsSoldiers.size(), static_cast<size_t>(WarZone::VSPanelManager::kEnemyCells));
  EXPECT_EQ(Shown(enemy->vsSoldiers), (std::vector<bool>{true, true, false, false}));
  const auto& cells = enemy->vsSoldiers;
  EXPECT_EQ(cells[0]->Type(), Kind::Barbarian);
  EXPECT_EQ(cells[0]->levelText->text, "2");
  // The kind's own creation time, not the band's charge time.
  EXPECT_EQ(cells[0]->productRateText->text, "3");
  EXPECT_EQ(cells[1]->Type(), Kind::Archer);
  EXPECT_EQ(cells[1]->productRateText->text,
            std::to_string(data->soliderTypeDataProvider->GetData(Kind::Archer).createTime));
  EXPECT_EQ(cells[0]->icon->sprite->name(),
            data->soliderTypeDataProvider->GetData(Kind::Barbarian).GetSoldierSpriteForUI(true));

  // The panel holds its own copy; a smaller opponent next time hides the rest.
  EXPECT_EQ(versus->EnemyData().rank, 2750);
  // The first opponent was passed as a temporary and is gone by the time its rank is read back.
  // With one soldier now, the second cell must be switched off again.
  versus->LoadEnemyData(Opponent({archer}));
  EXPECT_EQ(Shown(enemy->vsSoldiers), (std::vector<bool>{true, false, false, false}));
}

TEST_F(VersusPanelTest, MoreSoldiersThanCellsShowAsManyAsThereAreCellsAndWarn) {
  // The capture has to begin before Bring, since the warning is logged while the cells are filled.
  engine::ConsoleCapture console;
  *deck->Soldiers() = {Kind::Barbarian, Kind::Archer, Kind::Giant, Kind::Goblin};
  auto bring = versus->Bring();
  EXPECT_EQ(CellsShown(), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "player's side has 3 soldier cells for 4 soldiers"));

  // One more than the cells, so 5 soldiers meet 4 cells. Default entries will do because only the
  // count matters here.
  std::vector<WarZone::FakeDataSoldier> many(WarZone::VSPanelManager::kEnemyCells + 1);
  versus->LoadEnemyData(Opponent(many));
  EXPECT_EQ(Shown(versus->enemyPanel->vsSoldiers), (std::vector<bool>{true, true, true, true}));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "opponent's side has 4 soldier cells for 5 soldiers"));
}

// The move in runs from 0 to 0.6 and the opponent's scale-in from 0.2 to 0.8. The checks fall at
// 0.15, before the search ends; at 0.30, with both sides growing; at 0.65, with the task done and
// the opponent about three quarters in; and at 0.85, with both at rest.
TEST_F(VersusPanelTest, BringCompletesWithItsSequenceWhileTheOpponentScalesInAfterTheSearch) {
  Timing(0.6f, 0.4f, 0.2f, 0.5f);
  auto bring = versus->Bring();
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 0);
  EXPECT_GT(ScaleOf(versus->userPanelParent), 0);
  Seconds(0.15f);
  // Past the search: the opponent's side grows on a tween of its own.
  EXPECT_GT(ScaleOf(versus->enemyPanelParent), 0);
  EXPECT_FALSE(bring.IsCompleted());
  EXPECT_TRUE(versus->IsMoving());
  Seconds(0.35f);
  EXPECT_FALSE(versus->IsMoving());
  EXPECT_TRUE(bring.IsCompletedSuccessfully());
  // Bring does not wait for the opponent's tween, so code that awaits it goes on while that side
  // is still below full size.
  EXPECT_LT(ScaleOf(versus->enemyPanelParent), 1);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 1);
}

TEST_F(VersusPanelTest, HideWaitsTheFoundTimeBeforeItsMoveOut) {
  using Events::SFXUISound;
  // Declared before the handler that fills it by reference, so it is destroyed after the handler.
  std::vector<SFXUISound> heard;
  Events::GenericEventHandler<Events::SoundFXEvent> sounds(
      [&heard](Events::SoundFXEvent e) { heard.push_back(e.UIType); });
  Timing(0.2f, 0.4f, 0.1f, 0.5f);
  auto bring = versus->Bring();
  EXPECT_EQ(heard, (std::vector<SFXUISound>{SFXUISound::CloudOpen}));
  Seconds(0.4f);
  ASSERT_TRUE(bring.IsCompletedSuccessfully());
  auto hide = versus->Hide();
  EXPECT_FALSE(hide.IsCompleted());
  // 0.45 is short of the found time of 0.5: the task is pending, but no sequence runs yet, so
  // IsMoving is false and the closing sound has not been sent.
  Seconds(0.45f);
  EXPECT_FALSE(versus->IsMoving());
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_FLOAT_EQ(ScaleOf(versus->userPanelParent), 1);
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, 0);
  // Now at 0.60, which is 0.1 into a move out of 0.4, so both sides are under way but not gone.
  Seconds(0.15f);
  EXPECT_TRUE(versus->IsMoving());
  EXPECT_EQ(heard, (std::vector<SFXUISound>{SFXUISound::CloudOpen, SFXUISound::CloudClose}));
  EXPECT_LT(ScaleOf(versus->userPanelParent), 1);
  EXPECT_LT(versus->userPanelBackground->anchoredPosition().x, 0);
  EXPECT_GT(versus->enemyPanelBackground->anchoredPosition().x, 0);
  // 1.00 in all, past the end at 0.5 + 0.4 = 0.9.
  Seconds(0.4f);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(versus->IsShown());
}

TEST_F(VersusPanelTest, EachMoveKillsTheOthersSequence) {
  // A move out that begins while the move in runs: the move in stops where
  // it is and completes, the opponent's scale-in stops with it, and
  // everything ends out.
  Timing(1.0f, 0.3f, 0.1f, 0.2f);
  auto bring = versus->Bring();
  auto hide = versus->Hide();
  // At 0.35 the found time of 0.2 is over and the move out has begun, which ends the move in far
  // short of its 1.0.
  Seconds(0.35f);
  // A killed sequence still completes its task as a success, so a caller awaiting the move goes on
  // normally.
  EXPECT_TRUE(bring.IsCompletedSuccessfully());
  EXPECT_FALSE(hide.IsCompleted());
  Seconds(0.4f);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, -versus->bringPos);
  EXPECT_FLOAT_EQ(versus->commonCanvasGroup->alpha, 0);
  EXPECT_FALSE(versus->IsShown());
  // Brings the total to 1.35. Left alone, the scale-in would have run from 0.1 to 1.1, so a scale
  // of 0 here means it was stopped and is not merely late.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 0);

  // A move in that begins while the move out runs: the move out stops, its
  // caller goes on, and the panel ends in and shown.
  Timing(0.3f, 1.0f, 0.1f, 0.1f);
  auto in = versus->Bring();
  Seconds(0.5f);
  ASSERT_TRUE(in.IsCompletedSuccessfully());
  auto out = versus->Hide();
  // 0.1 of waiting and 0.1 of a move out that takes 1.0, so the next Bring cuts it off near its
  // start.
  Seconds(0.2f);
  ASSERT_TRUE(versus->IsMoving());
  auto again = versus->Bring();
  Seconds(0.05f);
  EXPECT_TRUE(out.IsCompletedSuccessfully());
  Seconds(0.4f);
  EXPECT_TRUE(again.IsCompletedSuccessfully());
  // Would fail if the stopped move out still switched the panel off when it was killed.
  EXPECT_TRUE(versus->IsShown());
  EXPECT_FLOAT_EQ(versus->commonCanvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(ScaleOf(versus->userPanelParent), 1);
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, 0);
}

}  // namespace
