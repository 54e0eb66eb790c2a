/*
 * Checks how the audio manager turns saved volumes and sound types into bus volumes, music and
 * effects, and how the settings sliders and the click components drive it. The fixture fills a
 * sound table and a volume provider, joins them in a data container and gives that to the manager.
 * Construct hands over the data and Initialize brings the buses in line with it, so the order of
 * the two matters. Results are read back from the current audio system, which the manager and the
 * tests share, and from the volume provider, whose update event counts the save requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/di/Container.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/startup/audio/AudioManager.h"
#include "game/startup/audio/AudioSettingsUI.h"
#include "game/startup/audio/GameSoundClick.h"
#include "game/startup/audio/GameSoundComponent.h"
#include "tests/support/SteppedAppTest.h"

using Core::AudioManager;
using Core::GameSoundType;
using engine::audio::AudioSystem;
using engine::audio::Guid;
using engine::audio::PlaybackState;
using engine::audio::StopMode;

namespace {

// The ids differ from each other in both parts, so a sound taken from the wrong row shows up in a
// comparison.
const Guid kMainMusic(0x1000, 1);
const Guid kAttackMusic(0x2000, 2);
const Guid kCollectGold(0x3000, 3);
const Guid kDefaultTap(0x4000, 4);
const Guid kSword(0x5000, 5);

// A sound table, the saved volumes and a manager built on a game data container.
class AudioTest : public SteppedAppTest {
 protected:
  AudioTest() : SteppedAppTest(800, 600) {}
  // Keeps the subscription to the volumes' update event with the fixture, because its handler
  // captures the fixture.
  std::vector<engine::Subscription> listeners;
  void SetUp() override {
    auto& db = engine::AssetDatabase::Current();
    volumes = db.Create<Global::Data::AudioVolumeDataProvider>("volumes");
    table = db.Create<Core::GameSoundDataContainer>("sounds");
    // Four types get a row. Sword01, Nature and GiantHit are left out on purpose: later tests add
    // rows for the first and need the other two missing.
    AddSound(GameSoundType::MainMusic, kMainMusic);
    AddSound(GameSoundType::AttackMusic, kAttackMusic);
    AddSound(GameSoundType::CollectGold, kCollectGold);
    AddSound(GameSoundType::DefaultTap, kDefaultTap);
    container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    container->audioVolumeDataProvider = volumes;
    container->gameSoundDataContainer = table;
    // Counts update events, which a change through the manager raises; writing the volume fields
    // directly does not.
    listeners.push_back(volumes->OnDataUpdated().Add([this] { ++saveRequests; }));
  }

  // Appends a row without looking for an older one of the same type, so two calls leave two rows
  // in call order.
  void AddSound(GameSoundType type, Guid id) {
    auto* reference = engine::AssetDatabase::Current().Create<Core::AudioEventReference>();
    reference->eventRef = id;
    table->gameSounds.push_back({type, reference});
  }
  // Writes the fields directly, past the manager: no bus changes and no save is requested. Call it
  // before StartedManager(), whose Initialize carries the values to the buses.
  void SetSavedVolumes(float music, float sound) {
    volumes->AudioVolumeData().musicVolume = music;
    volumes->AudioVolumeData().soundVolume = sound;
  }
  // Runs the two start-up steps in the order they need. It may be called again on the same
  // manager, as the slider cases do, to bring the buses in line with newly saved volumes.
  AudioManager& StartedManager() {
    manager.Construct(container);
    manager.Initialize();
    return manager;
  }

  static AudioSystem& audio() { return AudioSystem::Current(); }
  static float BusVolume(const char* path) { return audio().GetBus(path).volume(); }
  Global::Data::AudioVolumeDataProvider* volumes = nullptr;
  Core::GameSoundDataContainer* table = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
  AudioManager manager;
  int saveRequests = 0;
};

}  // namespace

TEST_F(AudioTest, InitializeSetsTheBusesToTheSavedVolumes) {
  // Zero is a valid saved volume and has to arrive as silence, not be taken for a missing value
  // and replaced by a default.
  SetSavedVolumes(0.0f, 0.4f);
  StartedManager();
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 0.0f);
  EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), 0.4f);
  EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(manager.GetSfxVolume(), 0.4f);
  // Applying what is already saved is no change, so it must not ask for another save.
  EXPECT_EQ(saveRequests, 0);
}

TEST_F(AudioTest, InjectionRunsConstructButLeavesInitializeToTheSceneLoader) {
  SetSavedVolumes(0.25f, 0.5f);
  engine::di::Container di;
  di.Bind<Global::Data::GameDataContainer>().FromInstance(container).AsSingle();
  di.Bind<AudioManager>().AsSingle();
  // Creates a manager apart from the fixture's own one. It works on the same data container, since
  // that was bound as an instance.
  AudioManager* injected = di.Resolve<AudioManager>();
  EXPECT_FLOAT_EQ(injected->GetMusicVolume(), 0.25f);  // Construct took the provider
  injected->Initialize();
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 0.25f);
  EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), 0.5f);
  injected->Initialize();  // a second run changes nothing
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 0.25f);
}

TEST_F(AudioTest, AskingForTheVillageMusicAgainFadesTheOldOneOutAndStartsAnew) {
  StartedManager().MainMusic();
  ASSERT_EQ(audio().instances().size(), 1u);
  EXPECT_EQ(audio().instances()[0].eventId, kMainMusic);
  EXPECT_EQ(audio().instances()[0].state, PlaybackState::Playing);

  // No frame runs between the two requests, so the list still holds the old instance next to the
  // new one and its way of stopping can be examined.
  manager.MainMusic();
  auto instances = audio().instances();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_EQ(instances[0].eventId, kMainMusic);
  EXPECT_EQ(instances[0].state, PlaybackState::Stopping);
  EXPECT_EQ(instances[0].lastStop, StopMode::AllowFadeOut);
  // The old instance is released while it still fades, which lets the audio system drop it once it
  // has stopped. The new one stays unreleased because the manager has to stop it later.
  EXPECT_TRUE(instances[0].released);
  EXPECT_EQ(instances[1].eventId, kMainMusic);
  EXPECT_EQ(instances[1].state, PlaybackState::Playing);
  EXPECT_FALSE(instances[1].released);

  // One frame is enough for the stopping instance to leave the list.
  app.Step();
  ASSERT_EQ(audio().instances().size(), 1u);
  EXPECT_EQ(audio().instances()[0].state, PlaybackState::Playing);
}

TEST_F(AudioTest, TheBattleMusicReplacesTheVillageMusicAndBack) {
  StartedManager().MainMusic();
  manager.AttackMusic();
  // Without this frame the faded village music would still be listed and the count would be two.
  app.Step();
  ASSERT_EQ(audio().instances().size(), 1u);
  EXPECT_EQ(audio().instances()[0].eventId, kAttackMusic);
  EXPECT_EQ(audio().instances()[0].state, PlaybackState::Playing);

  manager.MainMusic();
  app.Step();
  ASSERT_EQ(audio().instances().size(), 1u);
  EXPECT_EQ(audio().instances()[0].eventId, kMainMusic);
}

TEST_F(AudioTest, AnEffectPlaysOnceAtTheOriginAndIsNotKept) {
  StartedManager().PlaySfx(GameSoundType::CollectGold);
  ASSERT_EQ(audio().oneShots().size(), 1u);
  EXPECT_EQ(audio().oneShots()[0].eventId, kCollectGold);
  EXPECT_EQ(audio().oneShots()[0].position, engine::Vector3::zero());
  // Effects go out as one-shots and leave no instance behind, so there is nothing for the manager
  // to stop or release later.
  EXPECT_TRUE(audio().instances().empty());
}

TEST_F(AudioTest, TheFirstOfTwoRowsForATypePlays) {
  // Two rows for one type: the lookup takes the earlier one, so the order of the table decides and
  // kCollectGold is not heard.
  AddSound(GameSoundType::Sword01, kSword);
  AddSound(GameSoundType::Sword01, kCollectGold);
  StartedManager().PlaySfx(GameSoundType::Sword01);
  ASSERT_EQ(audio().oneShots().size(), 1u);
  EXPECT_EQ(audio().oneShots()[0].eventId, kSword);
}

TEST_F(AudioTest, ATypeWithoutARowPlaysNothingAndWarnsOncePerType) {
  // Capturing begins before the manager starts, so the count below also shows that starting raises
  // no warning of its own.
  engine::ConsoleCapture console;
  StartedManager();
  manager.PlaySfx(GameSoundType::Nature);
  manager.PlaySfx(GameSoundType::Nature);
  manager.PlaySfx(GameSoundType::GiantHit);
  EXPECT_TRUE(audio().oneShots().empty());
  // Three requests for two types: Nature warns on its first request and is silent on the second,
  // GiantHit warns once, which makes 2.
  ASSERT_EQ(console.Count(engine::LogType::Warning), 2u);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "Nature"));
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "GiantHit"));
}

TEST_F(AudioTest, MusicWithoutARowEndsTheOldMusicAndStartsNone) {
  // Taken out before the manager starts, so the result does not depend on when the manager reads
  // the table.
  std::erase_if(table->gameSounds, [](const auto& row) { return row.soundType == GameSoundType::AttackMusic; });
  engine::ConsoleCapture console;
  StartedManager().MainMusic();
  // The village music must end even though nothing can follow it. Stopping the old music may
  // therefore not depend on finding the new row.
  manager.AttackMusic();
  app.Step();
  EXPECT_TRUE(audio().instances().empty());
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "AttackMusic"));
}

TEST_F(AudioTest, AVolumeChangeSetsTheBusAndIsStored) {
  StartedManager().OnUpdateSfxVolume(0.3f);
  EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), 0.3f);
  EXPECT_FLOAT_EQ(volumes->AudioVolumeData().soundVolume, 0.3f);
  // The saved volumes start at 1, so an untouched 1.0 here shows that the effect volume stayed on
  // its own bus.
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 1.0f);
  EXPECT_EQ(saveRequests, 1);
}

TEST_F(AudioTest, AVolumeChangeBeforeInitializeIsStoredButReachesNoBus) {
  // StartedManager() is not used here because the change has to come between Construct and
  // Initialize.
  manager.Construct(container);
  manager.OnUpdateMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(volumes->AudioVolumeData().musicVolume, 0.5f);
  EXPECT_EQ(saveRequests, 1);
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 1.0f);
  // Initialize reads the stored value at this point, so the early change is not lost: the bus goes
  // from 1.0 to 0.5.
  manager.Initialize();
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 0.5f);
}

namespace {

// The settings widget: two sliders and their off icons, authored at `authored`.
class AudioSettingsTest : public AudioTest {
 protected:
  // Builds the widget on an inactive object and activates it last, so that its start-up callbacks
  // find sliders, icons and manager in place. The tests start the manager before they call this.
  Core::AudioSettingsUI* MakeSettings(float authored) {
    engine::GameObject* go = engine::ui::CreateUIObject("settings");
    go->SetActive(false);
    auto* ui = go->AddComponent<Core::AudioSettingsUI>();
    ui->musicSlider = engine::ui::CreateUIObject("music", go->transform())->AddComponent<engine::ui::Slider>();
    ui->sfxSlider = engine::ui::CreateUIObject("sfx", go->transform())->AddComponent<engine::ui::Slider>();
    // Sets the authored position without raising the change event, so building the widget does not
    // count as a move of the slider.
    ui->musicSlider->SetValueWithoutNotify(authored);
    ui->sfxSlider->SetValueWithoutNotify(authored);
    ui->musicOffIcon = engine::GameObject::Create("musicOff", go->transform());
    ui->sfxOffIcon = engine::GameObject::Create("sfxOff", go->transform());
    // Both icons begin hidden; when a saved volume is 0, showing the icon is the widget's own
    // work.
    ui->musicOffIcon->SetActive(false);
    ui->sfxOffIcon->SetActive(false);
    ui->Construct(&manager);
    go->SetActive(true);
    return ui;
  }
};

}  // namespace

TEST_F(AudioSettingsTest, TheFirstRunBringsSlidersAndIconsInLineWithTheSavedVolumes) {
  struct Case {
    float authored;
    float music;
    float sound;
  };
  // The cases pair an authored position with the saved volumes. With authored 1 and saved music 0
  // the slider has to move. With authored 0 and saved 0 it already stands right, so the icon must
  // appear without relying on a change event. With 1 and 1/1 nothing has to change.
  for (const Case c : {Case{1, 0, 0.5f}, Case{0, 0, 0.5f}, Case{0, 0.75f, 0}, Case{1, 1, 1}}) {
    SCOPED_TRACE("authored " + std::to_string(c.authored) + ", saved " + std::to_string(c.music) + "/" +
                 std::to_string(c.sound));
    SetSavedVolumes(c.music, c.sound);
    // The same manager is started again for each case, after the volumes are set, so that the
    // buses follow this case and not the one before.
    StartedManager();
    Core::AudioSettingsUI* ui = MakeSettings(c.authored);
    app.Step();
    EXPECT_FLOAT_EQ(ui->musicSlider->value(), c.music);
    EXPECT_FLOAT_EQ(ui->sfxSlider->value(), c.sound);
    EXPECT_EQ(ui->musicOffIcon->activeSelf(), c.music == 0);
    EXPECT_EQ(ui->sfxOffIcon->activeSelf(), c.sound == 0);
    EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), c.music);
    EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), c.sound);
    // The stored values must still be the saved ones. If the first run sent the authored 1 through
    // the change event, a saved 0 would be overwritten here.
    EXPECT_FLOAT_EQ(volumes->AudioVolumeData().musicVolume, c.music);
    EXPECT_FLOAT_EQ(volumes->AudioVolumeData().soundVolume, c.sound);
    // The widget goes, and a frame runs, before the next case builds another on the same manager;
    // otherwise two sets of sliders would be wired to it.
    engine::GameObject::Destroy(ui->gameObject());
    app.Step();
  }
}

TEST_F(AudioSettingsTest, MovingTheMusicSliderToZeroSilencesAndStoresIt) {
  StartedManager();
  Core::AudioSettingsUI* ui = MakeSettings(1);
  app.Step();
  ASSERT_FALSE(ui->musicOffIcon->activeSelf());
  // Saves requested while the widget was starting are left out, so the count below belongs to the
  // one move.
  saveRequests = 0;

  // Unlike SetValueWithoutNotify, this raises the change event, and the icon, the bus and the
  // stored value follow within the call; no frame is stepped.
  ui->musicSlider->setValue(0);
  EXPECT_TRUE(ui->musicOffIcon->activeSelf());
  EXPECT_FALSE(ui->sfxOffIcon->activeSelf());
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 0.0f);
  EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), 1.0f);
  EXPECT_FLOAT_EQ(volumes->AudioVolumeData().musicVolume, 0.0f);
  EXPECT_EQ(saveRequests, 1);

  ui->musicSlider->setValue(0.6f);
  EXPECT_FALSE(ui->musicOffIcon->activeSelf());
  EXPECT_FLOAT_EQ(BusVolume("bus:/MUSIC"), 0.6f);
}

TEST_F(AudioSettingsTest, SlidersThatOutliveTheWidgetNoLongerCallIt) {
  StartedManager();
  Core::AudioSettingsUI* ui = MakeSettings(1);
  app.Step();
  // The slider is fetched while the widget still exists, since ui may not be read after the object
  // is destroyed.
  engine::ui::Slider* slider = ui->sfxSlider;
  slider->transform()->SetParent(nullptr);  // kept when the widget goes
  engine::GameObject::Destroy(ui->gameObject());
  app.Step();
  // A listener left on the slider would now call a widget that is gone. The bus and the stored
  // volume staying at 1 show that it was removed.
  slider->setValue(0.2f);
  EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), 1.0f);
  EXPECT_FLOAT_EQ(volumes->AudioVolumeData().soundVolume, 1.0f);
}

TEST_F(AudioTest, APressOnAClickSoundPlaysItsSound) {
  StartedManager();
  engine::GameObject* canvas = engine::ui::CreateUIObject("canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* button = engine::ui::CreateUIObject("button", canvas->transform());
  auto* rect = dynamic_cast<engine::ui::RectTransform*>(button->transform());
  // Anchors and pivot at zero with a size of 100 by 100 make the button cover 0 to 100 on both
  // axes from the canvas corner, so the pointer at (50, 50) is in its middle.
  rect->setAnchorMin({0, 0});
  rect->setAnchorMax({0, 0});
  rect->setPivot({0, 0});
  rect->setSizeDelta({100, 100});
  // Gives the button a graphic for the pointer to hit.
  button->AddComponent<engine::ui::Image>();
  auto* click = button->AddComponent<Core::GameSoundClick>();
  click->Construct(&manager);
  EXPECT_EQ(click->gameSoundType, GameSoundType::DefaultTap);

  engine::InputFeed::MouseMove({50, 50});
  engine::InputFeed::MouseButton(0, true);
  // The input was only queued above; the press is handled in this frame.
  app.Step();
  ASSERT_EQ(audio().oneShots().size(), 1u);
  EXPECT_EQ(audio().oneShots()[0].eventId, kDefaultTap);

  engine::InputFeed::MouseButton(0, false);  // only the press plays
  app.Step();
  EXPECT_EQ(audio().oneShots().size(), 1u);
}

TEST_F(AudioTest, ASoundComponentPlaysItsTypeOnRequest) {
  StartedManager();
  auto* component = engine::GameObject::Create("button")->AddComponent<Core::GameSoundComponent>();
  // A sound component begins with None, whereas the click component begins with DefaultTap, so its
  // type has to be set before it is asked to play.
  EXPECT_EQ(component->gameSoundType, GameSoundType::None);
  component->Construct(&manager);
  component->gameSoundType = GameSoundType::CollectGold;
  component->PlaySfx();
  ASSERT_EQ(audio().oneShots().size(), 1u);
  EXPECT_EQ(audio().oneShots()[0].eventId, kCollectGold);
}
