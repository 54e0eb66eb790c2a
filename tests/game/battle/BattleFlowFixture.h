// A battle without its scene: the state holder, the soldier hub, the stolen
// loot record, an audio manager on a sound table with the result sounds, and
// a data container with soldier type data (Barbarian 3 s, Archer 5 s, Giant
// 4 s per charge), saved levels and a deck; a scene loader with its curtain.
// All of them are bound in the project container, so templates made here
// are injected with them. Frames are stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Guid.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/platform/Assets.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/flow/WarZoneFinishController.h"
#include "game/battle/soldier/WarZoneSoldierInputActionManager.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/WarEvents.h"
#include "game/core/transition/CloudTransition.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierDynamicDataProvider.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/types/SoldierTypeData.h"
#include "game/data/types/SoldierTypeDataProvider.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/audio/AudioManager.h"
#include "tests/support/SteppedAppTest.h"

// SetUp creates the data assets first, then the objects that refer to them, and last binds
// everything in the app's project container, so a test that overrides SetUp has to run this one
// before it uses any member. The audio manager, finish controller, hub and loot holder are plain
// members bound by address, so a test reads and changes the very objects that injected templates
// receive. From there a test adjusts levels or the deck, publishes the start signal, steps frames
// and looks at the sounds that were played.
class BattleFlowFixture : public SteppedAppTest {
 protected:
  // The two ids differ, so the list from PlayedSounds tells a defeat from a victory.
  static inline const engine::audio::Guid kLose{0x1600, 16};
  static inline const engine::audio::Guid kVictory{0x2200, 22};

  void SetUp() override {
    auto& db = engine::AssetDatabase::Current();
    // AddSound, AddType and SetLevel write into sounds, types and levels without a null check, so
    // each asset has to exist before its helper is called.
    sounds = db.Create<Core::GameSoundDataContainer>("sounds");
    AddSound(Core::GameSoundType::Lose, kLose);
    AddSound(Core::GameSoundType::Victory, kVictory);
    types = db.Create<Global::Data::SoldierTypeDataProvider>("types");
    AddType(BarracksSoldier::Barbarian, 3);
    AddType(BarracksSoldier::Archer, 5);
    AddType(BarracksSoldier::Giant, 4);
    levels = db.Create<Global::Data::SoldierLevelDynamicData>("levels");
    deck = db.Create<Global::Data::SoldierDeck>("deck");
    soldiers = db.Create<Global::Data::SoldierDynamicDataProvider>("soldiers");
    soldiers->soldierLevelData = levels;
    soldiers->soldierDeck = deck;
    // Each kind gets a different level, so a lookup that returned another kind's record would show
    // as a wrong number. The deck is not filled here; a test that needs one calls SetDeck.
    SetLevel(BarracksSoldier::Barbarian, 2);
    SetLevel(BarracksSoldier::Archer, 3);
    SetLevel(BarracksSoldier::Giant, 1);

    container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    container->gameSoundDataContainer = sounds;
    container->soliderTypeDataProvider = types;
    container->soldierDynamicDataProvider = soldiers;
    // The container's data fields are set before the audio manager receives it and initialises.
    audio.Construct(container);
    audio.Initialize();
    finish.Construct(nullptr);
    // Kept across loads, as the loading scene's services are.
    auto* loading = engine::ui::CreateUIObject("loading");
    // Without these calls a scene load would destroy both objects while curtain, loader, container
    // and the project bindings still pointed at them.
    engine::GameObject::DontDestroyOnLoad(loading);
    engine::GameObject::DontDestroyOnLoad(container->gameObject());
    curtain = loading->AddComponent<Core::CloudTransition>();
    // The cast is unchecked and relies on CreateUIObject giving its objects a RectTransform as
    // their transform.
    curtain->leftCloudsParent =
        static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("left", loading->transform())->transform());
    curtain->rightCloudsParent =
        static_cast<engine::ui::RectTransform*>(engine::ui::CreateUIObject("right", loading->transform())->transform());
    curtain->bringPos = 400;
    // StepFor covers 0.2 in four frames of 0.05.
    curtain->duration = 0.2f;
    loader = loading->AddComponent<Core::SceneLoader>();
    loader->Construct(curtain, &audio);
    // FromInstance hands out existing objects, so the hand-made Construct calls above must already
    // have run.
    auto& project = app.projectContainer();
    project.Bind<Global::Data::GameDataContainer>().FromInstance(container).AsSingle();
    project.Bind<Core::AudioManager>().FromInstance(&audio).AsSingle();
    project.Bind<Core::CloudTransition>().FromInstance(curtain).AsSingle();
    project.Bind<Core::SceneLoader>().FromInstance(loader).AsSingle();
    project.Bind<Global::Data::StolenCurrenciesHolder>().FromInstance(&holder).AsSingle();
    project.Bind<WarZone::WarZoneSoldierInputActionManager>().FromInstance(&hub).AsSingle();
    project.Bind<WarZone::WarZoneFinishController>().FromInstance(&finish).AsSingle();
  }
  void TearDown() override { engine::Resources::UnloadAll(); }

  using BarracksSoldier = Global::Data::BarracksSoldier;

  // Appends a row without looking for one of the same type, so a repeated type gives two rows.
  void AddSound(Core::GameSoundType type, engine::audio::Guid id) {
    auto* reference = engine::AssetDatabase::Current().Create<Core::AudioEventReference>();
    reference->eventRef = id;
    sounds->gameSounds.push_back({type, reference});
  }
  // The table keeps the returned pointer, so a test can still change the data after it was added.
  Global::Data::SoldierTypeData* AddType(BarracksSoldier kind, int createTime) {
    auto* data = engine::AssetDatabase::Current().Create<Global::Data::SoldierTypeData>();
    data->type = kind;
    data->createTime = createTime;
    types->data.push_back(data);
    return data;
  }
  Global::Data::SoldierTypeData* Type(BarracksSoldier kind) const { return &types->GetData(kind); }
  // Each call appends a new record: after the three from SetUp, one more call makes four.
  void SetLevel(BarracksSoldier kind, int level) {
    auto record = std::make_shared<Global::Data::Soldier>();
    record->Initialize(level, kind);
    levels->Data().content.push_back(record);
  }
  // Replaces the contents of the deck's own list, so the list object stays the same; order and
  // duplicates are kept.
  void SetDeck(const std::vector<BarracksSoldier>& kinds) { *deck->Soldiers() = kinds; }

  // The preparation panel shows on true and hides on false, so the default is the signal that
  // closes it.
  static void PublishStart(bool isStart = false) {
    Events::EventBusProvider::Instance().Publish(Events::PrepareWarStatusEvent(isStart));
  }
  // The result sounds played so far, by their event ids.
  static std::vector<engine::audio::Guid> PlayedSounds() {
    std::vector<engine::audio::Guid> ids;
    // Nothing is filtered or merged: a sound played twice gives its id twice, in the order of the
    // recorded shots.
    for (const auto& shot : engine::audio::AudioSystem::Current().oneShots()) ids.push_back(shot.eventId);
    return ids;
  }
  // Frames of 1/20 s until `seconds` have passed since the last call's end.
  void StepFor(double seconds) { app.StepFor(seconds, 0.05f); }

  // These pointers do not own their objects and are null until SetUp has run.
  Core::GameSoundDataContainer* sounds = nullptr;
  Global::Data::SoldierTypeDataProvider* types = nullptr;
  Global::Data::SoldierLevelDynamicData* levels = nullptr;
  Global::Data::SoldierDeck* deck = nullptr;
  Global::Data::SoldierDynamicDataProvider* soldiers = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
  Core::CloudTransition* curtain = nullptr;
  Core::SceneLoader* loader = nullptr;
  // The loader and the project container hold addresses of these members, so they must stay in
  // place for the whole test.
  Core::AudioManager audio;
  WarZone::WarZoneFinishController finish;
  WarZone::WarZoneSoldierInputActionManager hub;
  Global::Data::StolenCurrenciesHolder holder;
};
