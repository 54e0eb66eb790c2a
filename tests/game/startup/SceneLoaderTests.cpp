// The scene loader between the worlds, on the real game once it has reached
// the village: what each load does in which order (curtain, scene, music,
// game state), the shared token source, and a scene that does not load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/transition/CloudTransition.h"
#include "game/data/DataPaths.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/audio/AudioManager.h"

namespace {

// Goes through the real start-up and then logs states, sounds, loaded scenes and load
// announcements into one list, so a test can compare their order as a whole.
class SceneLoaderTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // Has to come before the listeners are added: the services exist only after the start-up, and
    // its own events would otherwise fill the log.
    ASSERT_TRUE(RunToVillage());
    loader = Service<Core::SceneLoader>();
    curtain = Service<Core::CloudTransition>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(curtain, nullptr);
    // The log of what happens, in order.
    states = std::make_unique<Events::GenericEventHandler<Events::GameStateEnterEvent>>(
        [this](Events::GameStateEnterEvent e) { log.push_back("state " + engine::EnumName(e.CurrentState)); });
    sounds = std::make_unique<Events::GenericEventHandler<Events::SoundFXEvent>>(
        [this](Events::SoundFXEvent e) { log.push_back("sound " + engine::EnumName(e.UIType)); });
    listeners.push_back(engine::SceneManager::sceneLoaded().Add(
        [this](engine::Scene& scene, engine::LoadSceneMode) { log.push_back("scene " + scene.name()); }));
    // Notes the left group's position at the moment of the announcement. That tells whether the
    // curtain covered the view by then: bringPos when closed, 0 when open.
    listeners.push_back(loader->OnLoadScene.Add([this](Core::GameStateEnum) {
      log.push_back("onLoadScene, clouds at " + std::to_string(static_cast<int>(LeftClouds().x)));
    }));
  }
  void TearDown() override {
    // The handlers write to this fixture's log, so they are dropped before the base class takes
    // the application down and may raise further events.
    states.reset();
    sounds.reset();
    StartupFixture::TearDown();
  }

  engine::Vector2 LeftClouds() const { return curtain->leftCloudsParent->anchoredPosition(); }

  // The music instance playing now, if any.
  bool Playing(Core::GameSoundType type) const {
    // Looks the event id up in the sound table at the game's own data path, so the test holds no
    // ids of its own.
    auto* table =
        engine::Resources::Load<Core::GameSoundDataContainer>(Global::Data::DataPaths::GameSoundDataContainerPath);
    const auto id = table->GetReference(type)->EventRef();
    // The id alone is not enough, since music that is fading out can still be listed; the state
    // must be Playing.
    for (const auto& instance : engine::audio::AudioSystem::Current().instances())
      if (instance.eventId == id && instance.state == engine::audio::PlaybackState::Playing) return true;
    return false;
  }

  bool RunUntilDone(const engine::Task<>& task) {
    return StepUntil([&] { return task.IsCompleted(); });
  }

  Core::SceneLoader* loader = nullptr;
  Core::CloudTransition* curtain = nullptr;
  std::vector<std::string> log;
  std::unique_ptr<Events::GenericEventHandler<Events::GameStateEnterEvent>> states;
  std::unique_ptr<Events::GenericEventHandler<Events::SoundFXEvent>> sounds;
};

TEST_F(SceneLoaderTest, TheBattleLoadOpensTheCurtainEvenWhenItWasNeverClosed) {
  // A token of the source as it was before the load. The load cancels it and leaves a source that
  // is not cancelled, so work begun after the load has to take a new token.
  const engine::CancellationToken before = Core::SceneLoader::LoaderTokenSource.Token();
  loader->LoadWarZoneScene();
  EXPECT_TRUE(before.IsCancellationRequested());
  EXPECT_FALSE(Core::SceneLoader::LoaderTokenSource.IsCancellationRequested());

  // Waits for the log entry and not for the task, because the hide's sound is the last thing this
  // load adds.
  ASSERT_TRUE(StepUntil([&] { return !log.empty() && log.back() == "sound CloudClose"; }));
  // There is no "sound CloudOpen" and no "onLoadScene" entry: the way into battle neither closes
  // the curtain nor announces the load, yet it runs the hide at the end.
  EXPECT_EQ(log, (std::vector<std::string>{"scene 03_Warzone", "state WarZone", "sound CloudClose"}));
  EXPECT_TRUE(Playing(Core::GameSoundType::AttackMusic));
  EXPECT_FALSE(Playing(Core::GameSoundType::MainMusic));
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "03_Warzone");
  app.StepFor(1);
  EXPECT_FALSE(curtain->IsMoving());
}

TEST_F(SceneLoaderTest, TheWayBackClosesTheCurtainLoadsTheVillageAndOpensItAfterTheState) {
  loader->LoadWarZoneScene();
  // Long enough for the battle scene to take the versus panel out, with its
  // own close sound.
  app.StepFor(3);
  // Drops what the battle load and the versus panel logged, so the list below belongs to the way
  // back alone.
  log.clear();

  // With true the curtain is closed first; the last test passes false and gets neither the sound
  // nor the movement.
  engine::Task<> back = loader->LoadInVillageScene(true);
  ASSERT_TRUE(RunUntilDone(back));
  EXPECT_TRUE(back.IsCompletedSuccessfully());
  // Built with the same cut to a whole number as the listener's entry, so the texts match even for
  // a fraction: 100.5 would read 100 on both sides.
  const std::string covered = "onLoadScene, clouds at " + std::to_string(static_cast<int>(curtain->bringPos));
  // Two orders matter here: the clouds have reached their place before the scene is swapped, and
  // the state is entered before they part, so the change stays hidden.
  EXPECT_EQ(log, (std::vector<std::string>{"sound CloudOpen", covered, "scene 02_Village", "state InVillage",
                                           "sound CloudClose"}));
  EXPECT_TRUE(Playing(Core::GameSoundType::MainMusic));
  EXPECT_EQ(LeftClouds(), (engine::Vector2{0, 0}));
}

TEST_F(SceneLoaderTest, TheAttackWaitingSceneKeepsTheMusicAndAnnouncesUnderAttack) {
  engine::Task<> waiting = loader->LoadAttackWaitingScene();
  ASSERT_TRUE(RunUntilDone(waiting));
  EXPECT_EQ(log, (std::vector<std::string>{"scene 04_WaitAttackToEnd", "state UnderAttack", "sound CloudClose"}));
  // Unlike the other two loads, this one leaves the music alone, so the village music from the
  // start-up is still playing.
  EXPECT_TRUE(Playing(Core::GameSoundType::MainMusic));
}

TEST_F(SceneLoaderTest, ASceneThatDoesNotLoadFailsTheLoadBeforeTheMusicAndTheState) {
  // Makes the village scene unknown to the scene manager. It comes after the set-up, which needs
  // the registered scenes to reach the village.
  engine::SceneManager::ClearRegistry();
  engine::Task<> back = loader->LoadInVillageScene(false);
  ASSERT_TRUE(RunUntilDone(back));
  EXPECT_TRUE(back.IsFaulted());
  // The announcement goes out before the scene is loaded, so a listener cannot take it as a sign
  // that the load succeeds. Nothing follows it: no scene, state or sound.
  EXPECT_EQ(log, (std::vector<std::string>{"onLoadScene, clouds at 0"}));
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "02_Village"));
}

}  // namespace
