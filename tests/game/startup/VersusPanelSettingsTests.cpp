// The loading scene's versus panel takes its moves from the scene's authored
// settings and sizes the opponent's cells for the longest rank band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/SceneManager.h"
#include "engine/platform/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/opponent/EnemySoldierRankData.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/scenes/settings/LoadingSceneSettings.h"
#include "tests/game/startup/StartupFixture.h"

namespace {

using VersusPanelSettingsTest = StartupFixture;

// Runs the whole start-up first, then compares the live panel with the settings asset instead of
// with literal numbers, so retuning the authored values does not break the test.
TEST_F(VersusPanelSettingsTest, ThePanelTakesTheAuthoredMovesAndHasACellForEverySoldierOfTheLongestBand) {
  ASSERT_TRUE(RunToVillage());
  // The village has replaced the loading scene by now, so the panel is looked up among the objects
  // kept across loads.
  auto* versus = engine::SceneManager::DontDestroyOnLoadScene().FindObjectOfType<WarZone::VSPanelManager>(true);
  ASSERT_NE(versus, nullptr);
  auto* settings = engine::Resources::Load<Scenes::LoadingSceneSettings>(Scenes::LoadingSceneSettings::kPath);
  ASSERT_NE(settings, nullptr);
  const Scenes::LoadingSceneSettings::Versus& authored = settings->versus;
  EXPECT_FLOAT_EQ(versus->bringPos, authored.bringPos);
  EXPECT_FLOAT_EQ(versus->moveInDuration, authored.moveInDuration);
  EXPECT_FLOAT_EQ(versus->moveOutDuration, authored.moveOutDuration);
  EXPECT_FLOAT_EQ(versus->waitSearchingDuration, authored.waitSearchingDuration);
  EXPECT_FLOAT_EQ(versus->waitFoundedDuration, authored.waitFoundedDuration);
  EXPECT_EQ(versus->moveInEase, authored.moveInEase);
  EXPECT_EQ(versus->moveOutEase, authored.moveOutEase);
  // The two backgrounds rest mirrored about zero: a bringPos of 900 puts the user's at -900 and
  // the enemy's at 900.
  EXPECT_FLOAT_EQ(versus->userPanelBackground->anchoredPosition().x, -authored.bringPos);
  EXPECT_FLOAT_EQ(versus->enemyPanelBackground->anchoredPosition().x, authored.bringPos);

  ASSERT_NE(authored.rankStaticData, nullptr);
  EXPECT_EQ(versus->userPanel->rankStaticData, authored.rankStaticData);
  auto* bands = engine::Resources::Load<WarZone::EnemySoldierRankData>(WarZone::EnemySoldierRankDataPath);
  ASSERT_NE(bands, nullptr);
  // Compares pointers: the settings must refer to this very table, or the longest band computed
  // below would come from other data.
  EXPECT_EQ(authored.soldierRankData, bands);
  // Bands of 3, 5 and 4 soldiers give 5, and the enemy panel must then have exactly 5 cells, with
  // none spare.
  size_t longest = 0;
  for (const auto& band : bands->data) longest = std::max(longest, band.availableSoldiers.soldiers.size());
  EXPECT_EQ(versus->enemyPanel->vsSoldiers.size(), longest);
  // The user's side has a fixed cell count that does not depend on the bands.
  EXPECT_EQ(versus->userPanel->vsSoldiers.size(), static_cast<size_t>(WarZone::VSPanelManager::kUserCells));
}

}  // namespace
