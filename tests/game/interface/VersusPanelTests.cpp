// The versus panel's move in and out on the hand-stepped clock: the player's
// side shows a cell per deck soldier, the opponent's side scales in after the
// searching wait, and the move out leaves the panel hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/interface/SoldierDeckFixture.h"

namespace {

using Kind = Global::Data::BarracksSoldier;

class VersusPanelTest : public SoldierDeckFixture {
 protected:
  void Seconds(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) app.Step(dt);
  }
  std::vector<bool> CellsShown() const {
    std::vector<bool> out;
    for (WarZone::VSSoldier* cell : versus->userPanel->vsSoldiers) out.push_back(cell->gameObject()->activeSelf());
    return out;
  }
  static float ScaleOf(engine::ui::RectTransform* rect) { return rect->localScale().x; }
};

TEST_F(VersusPanelTest, TheDeckFillsThePlayersCellsInDeckOrder) {
  *deck->Soldiers() = {Kind::Giant, Kind::Archer};
  levels->GetSoldier(Kind::Giant)->level = 3;
  levels->Data().content.erase(levels->Data().content.begin() + static_cast<int>(Kind::Archer));
  auto bring = versus->Bring();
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
  EXPECT_FALSE(bring.IsCompleted());
  Seconds(versus->waitSearchingDuration);
  Seconds(versus->moveInDuration + 0.05f);
  EXPECT_TRUE(bring.IsCompletedSuccessfully());
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 1);

  auto hide = versus->Hide();
  Seconds(versus->waitFoundedDuration);
  EXPECT_TRUE(versus->IsShown());
  Seconds(versus->moveOutDuration + 0.1f);
  EXPECT_TRUE(hide.IsCompletedSuccessfully());
  EXPECT_FALSE(versus->IsShown());
  EXPECT_FLOAT_EQ(versus->commonCanvasGroup->alpha, 0);
  EXPECT_FLOAT_EQ(ScaleOf(versus->userPanelParent), 0);
  EXPECT_FLOAT_EQ(ScaleOf(versus->enemyPanelParent), 0);
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, -versus->bringPos);
  EXPECT_FLOAT_EQ(versus->enemyPanelBackground->anchoredPosition().x, versus->bringPos);
}

}  // namespace
