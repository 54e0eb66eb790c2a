// The village's settings as a player uses them with the pointer: the
// "Settings" button opens the volume panel, every button taps, a slider
// pulled to its left end silences its bus and is saved at once, and a
// restart finds the bus and the slider where they were left.
#include <gtest/gtest.h>

#include <string>

#include "engine/analytics/AnalyticsService.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/startup/audio/AudioManager.h"
#include "game/startup/audio/AudioSettingsUI.h"
#include "game/startup/audio/GameSoundClick.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/data/DataPaths.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/scenes/village/VillageSettingsPanel.h"
#include "tests/game/village/VillageScene.h"

namespace {

using Core::AudioManager;

class SettingsScenarioTest : public VillageSceneFixture {
 protected:
  Scenes::VillageSettingsPanel& Settings() { return *Village()->FindObjectOfType<Scenes::VillageSettingsPanel>(true); }
  Core::AudioSettingsUI& Volumes() { return *Village()->FindObjectOfType<Core::AudioSettingsUI>(true); }

  static engine::Rect ScreenRectOf(engine::Transform* t) {
    return static_cast<engine::ui::RectTransform*>(t)->ScreenRect();
  }
  // A press and release at a point of the component's rect (fractions of it).
  void Click(engine::Component* c, float fx = 0.5f, float fy = 0.5f) {
    const engine::Rect r = ScreenRectOf(c->transform());
    const engine::Vector2 at{r.x + r.width * fx, r.y + r.height * fy};
    Press(at);
    Release(at);
  }

  size_t Taps() {
    auto* sounds =
        engine::Resources::Load<Core::GameSoundDataContainer>(Global::Data::DataPaths::GameSoundDataContainerPath);
    const auto tap = sounds->GetReference(Core::GameSoundType::DefaultTap)->EventRef();
    size_t n = 0;
    for (const auto& shot : engine::audio::AudioSystem::Current().oneShots()) n += shot.eventId == tap;
    return n;
  }
  static float Bus(const char* path) { return engine::audio::AudioSystem::Current().GetBus(path).volume(); }
  engine::Json SavedVolumes() { return engine::Json::parse(ReadText(File("AudioVolumeData"))); }
};

TEST_F(SettingsScenarioTest, TheSettingsButtonOpensTheVolumesAndASliderPulledDownIsSavedAtOnce) {
  StartVillage();
  // Every button of the village taps, the buildings' own included.
  const auto buttons = Village()->FindObjectsOfType<engine::ui::Button>(true);
  ASSERT_GE(buttons.size(), 4u);
  for (engine::ui::Button* button : buttons)
    EXPECT_NE(button->GetComponent<Core::GameSoundClick>(), nullptr) << button->gameObject()->name();

  ASSERT_FALSE(Settings().IsOpen());
  const size_t taps = Taps();
  Click(Settings().settingsButton);
  ASSERT_TRUE(Settings().IsOpen());
  EXPECT_EQ(Taps(), taps + 1);
  EXPECT_FLOAT_EQ(Volumes().musicSlider->value(), 1.0f);
  EXPECT_FALSE(Volumes().musicOffIcon->activeSelf());

  // To the left end: silence, the off icon, and the file says so before the next second.
  Click(Volumes().musicSlider, 0.0f);
  EXPECT_FLOAT_EQ(Volumes().musicSlider->value(), 0.0f);
  EXPECT_TRUE(Volumes().musicOffIcon->activeSelf());
  EXPECT_FLOAT_EQ(Bus(AudioManager::kMusicBusPath), 0.0f);
  Click(Volumes().sfxSlider, 0.5f);
  EXPECT_NEAR(Bus(AudioManager::kSfxBusPath), 0.5f, 0.02f);
  Frames(30);
  EXPECT_FLOAT_EQ(SavedVolumes()["musicVolume"].get<float>(), 0.0f);
  EXPECT_NEAR(SavedVolumes()["soundVolume"].get<float>(), 0.5f, 0.02f);

  Click(Settings().closeButton);
  EXPECT_FALSE(Settings().IsOpen());

  RestartVillage();
  EXPECT_FLOAT_EQ(Bus(AudioManager::kMusicBusPath), 0.0f);
  EXPECT_NEAR(Bus(AudioManager::kSfxBusPath), 0.5f, 0.02f);
  Click(Settings().settingsButton);
  Frames(1);
  EXPECT_FLOAT_EQ(Volumes().musicSlider->value(), 0.0f);
  EXPECT_TRUE(Volumes().musicOffIcon->activeSelf());
  EXPECT_FLOAT_EQ(Bus(AudioManager::kMusicBusPath), 0.0f);
}

// The panel opens as a village panel: the action bar of the selected building
// goes, and the map takes no tap until the panel closes.
TEST_F(SettingsScenarioTest, OpeningThePanelClosesTheActionBarAndLocksTheMap) {
  StartVillage();
  auto* bar = Village()->FindObjectOfType<InGameUI::UIBuildingDownPanelManager>(true);
  Tap(CellOf(Building(50)));
  ASSERT_TRUE(bar->IsOpen());
  Click(Settings().settingsButton);
  EXPECT_TRUE(Settings().IsOpen());
  EXPECT_FALSE(bar->IsOpen());
  const auto& sent = engine::analytics::AnalyticsService::Current().sentEvents();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().name, "menu_click_settings");

  Tap(CellOf(Building(50)));
  EXPECT_FALSE(bar->IsOpen());
  Click(Settings().closeButton);
  Tap(CellOf(Building(50)));
  EXPECT_TRUE(bar->IsOpen());
}

}  // namespace
