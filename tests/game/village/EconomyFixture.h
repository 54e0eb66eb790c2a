// The village economy on a hand-stepped clock: the player's map and currency
// data, a sound table with the two collect sounds, a notification text, the
// village services bound in a container, and helpers that build buildings
// from code templates the way the spawner does (instantiated through the
// container, then loaded on their record).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/core/events/EventBusProvider.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/IEventHandler.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/services/IArmyCampPanel.h"
#include "game/interface/services/IBarracksPanel.h"
#include "game/interface/services/ILaboratoryPanel.h"
#include "game/startup/audio/AudioManager.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuilding.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "tests/game/village/VillageFixture.h"

// Every collect effect published on the bus while it lives.
class ParticleLog : public Events::IEventHandler<Events::ParticleSpawnEvent> {
 public:
  // The bus is reached through a shared instance and is given a raw pointer to this log. The
  // destructor must therefore unsubscribe, or a later event would call into a dead object. A test
  // creates the log before the action it wants to observe.
  ParticleLog() { Events::EventBusProvider::Instance().Subscribe<Events::ParticleSpawnEvent>(this); }
  ~ParticleLog() override { Events::EventBusProvider::Instance().UnSubscribe<Events::ParticleSpawnEvent>(this); }
  void Handle(Events::ParticleSpawnEvent e) override { events.push_back(e); }
  std::vector<Events::ParticleSpawnEvent> events;
};

// Base for the economy tests. SetUp works in layers: data assets first, then the scene components,
// then a container that binds both and creates the services. TearDown takes the layers down in the
// opposite direction. A test sets balances or collector rows, then creates buildings with Load or
// Buy, because a building gets its tables when it is initialized.
class EconomyFixture : public VillageFixture {
 protected:
  using CurrencyType = Global::Data::CurrencyType;
  using BuildingContentPtr = Global::Data::BuildingContentPtr;
  using VillageBuilding = InVillage::Buildings::VillageBuilding;
  using Parts = std::function<void(engine::GameObject*)>;

  static constexpr int kGoldCollector = 2;
  static constexpr int kElixirCollector = 1;
  static constexpr int kGoldStorage = 3;
  static constexpr int kElixirStorage = 0;
  static constexpr int kBarracks = 30;
  static constexpr int kArmyCamp = 31;
  static constexpr int kLaboratory = 32;
  static constexpr int kTownHall = 50;
  static constexpr int kHut = 90;

  // The two sounds have different ids, so OneShots can tell which of them was played.
  inline static const engine::audio::Guid kCollectGold{0x3000, 3};
  inline static const engine::audio::Guid kCollectFood{0x3001, 4};

  void SetUp() override {
    VillageFixture::SetUp();
    // A copy of the static tables, handed to the buildings. SetCollectorRow changes this copy,
    // while the currency data below points at Tables() itself and does not see those changes.
    tables = Tables().staticData;
    auto& db = engine::AssetDatabase::Current();
    map = db.Create<Global::Data::BuildingDynamicDataProvider>("map");
    // Counts the update events of the map data, so a test can tell whether an action reported a
    // change to the map.
    listeners.push_back(map->OnDataUpdated().Add([this] { ++mapSaves; }));
    currency = db.Create<Global::Data::CurrencyDataProvider>("currency");
    // The currency data works with the same map the buildings are added to, so both sides see one
    // list of records.
    currency->buildingDynamicDataProvider = map;
    currency->buildingStaticDataWriter = &Tables();
    auto* sounds = db.Create<Core::GameSoundDataContainer>("sounds");
    for (auto [type, id] : {std::pair{Core::GameSoundType::CollectGold, kCollectGold},
                            std::pair{Core::GameSoundType::CollectFood, kCollectFood}}) {
      auto* reference = db.Create<Core::AudioEventReference>();
      reference->eventRef = id;
      sounds->gameSounds.push_back({type, reference});
    }
    data = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    data->userBuildingDynamicDataProvider = map;
    data->currencyDataProvider = currency;
    data->gameSoundDataContainer = sounds;
    // Comes after the sound table is stored in the data container, so the table is in place
    // whenever the audio manager looks for it.
    audio.Construct(data);

    auto* notifications = engine::ui::CreateUIObject("notifications");
    // The object stays inactive while it is put together. By the time it becomes active, the
    // sender already has its text in the list.
    notifications->SetActive(false);
    auto* sender = notifications->AddComponent<Core::StaticNotificationSender>();
    notice = engine::ui::CreateUIObject("notice", notifications->transform())->AddComponent<engine::ui::Text>();
    sender->notificationTexts.push_back(notice);
    notifications->SetActive(true);

    auto* panels = engine::GameObject::Create("panels");
    barracksPanel = panels->AddComponent<InGameUI::UIBarracksPanelManager>();
    laboratoryPanel = panels->AddComponent<InGameUI::UILaboratoryPanelManager>();
    campPanel = panels->AddComponent<InGameUI::UIArmyCampPanelController>();
    // The workers component sits on a scene object made by hand, not by the container, so it has
    // no dependencies until the Inject call further down.
    workers = engine::GameObject::Create("workers")->AddComponent<InVillage::VillageWorkerSystemManager>();

    container = std::make_unique<engine::di::Container>();
    auto& c = *container;
    c.Bind<Global::Data::GameDataContainer>().FromInstance(data).AsSingle();
    c.Bind<Global::Data::StolenCurrenciesHolder>().FromInstance(&stolen).AsSingle();
    c.Bind<Core::AudioManager>().FromInstance(&audio).AsSingle();
    // NonLazy services are created by ResolveRoots, not at the first request. They exist before
    // the first building is made, even if no building asks for them.
    c.Bind<InVillage::VillageCurrencyManager>().AsSingle().NonLazy();
    c.Bind<InVillage::MapInputAction>().AsSingle().NonLazy();
    c.Bind<InVillage::UIArmyActionManager>().AsSingle().NonLazy();
    c.Bind<InVillage::InVillageBuildingsUpgradeAction>().AsSingle().NonLazy();
    c.Bind<InVillage::VillageArmyCampProvider>().AsSingle().NonLazy();
    // The barracks panel opens and closes on these.
    c.Bind<InVillage::UIBuildingButtonActionManager>().AsSingle();
    c.Bind<InVillage::UIButtonActionManager>().AsSingle();
    c.Bind<InGameUI::UIBarracksPanelManager>().FromInstance(barracksPanel).AsSingle();
    c.Bind<InGameUI::UILaboratoryPanelManager>().FromInstance(laboratoryPanel).AsSingle();
    c.Bind<InGameUI::UIArmyCampPanelController>().FromInstance(campPanel).AsSingle();
    // The views the buildings ask for, as the village installer binds them.
    c.Bind<InGameUI::IBarracksPanel>().FromInstance(barracksPanel).AsSingle();
    c.Bind<InGameUI::ILaboratoryPanel>().FromInstance(laboratoryPanel).AsSingle();
    c.Bind<InGameUI::IArmyCampPanel>().FromInstance(campPanel).AsSingle();
    c.Bind<InVillage::VillageWorkerSystemManager>().FromInstance(workers).AsSingle();
    // The same object is bound under two types. A hut registering through the interface therefore
    // reaches the very workers manager the other services get.
    c.Bind<InVillage::Buildings::IVillageHutRegistry>().FromInstance(workers).AsSingle();
    // Every binding has to be in place by now, since creating the roots pulls in whatever they
    // depend on.
    c.ResolveRoots();
    c.Inject(workers);
    // These are single bindings, so each Resolve returns the instance the other services and the
    // buildings share, not a new one.
    manager = c.Resolve<InVillage::VillageCurrencyManager>();
    campProvider = c.Resolve<InVillage::VillageArmyCampProvider>();
    armyHub = c.Resolve<InVillage::UIArmyActionManager>();
    upgradeHub = c.Resolve<InVillage::InVillageBuildingsUpgradeAction>();
  }

  void TearDown() override {
    // Buildings go before the services they registered with.
    if (auto* scene = engine::SceneManager::GetActiveScene())
      for (engine::GameObject* root : scene->GetRootGameObjects()) engine::GameObject::DestroyImmediate(root);
    // The services go after the scene objects that use them and before the base fixture takes down
    // what it set up. The raw pointers to services resolved from the container must not be used
    // after this.
    container.reset();
    VillageFixture::TearDown();
  }

  // Writes straight into the stored data, without going through the manager. Nothing is clamped,
  // so a test can also set a balance above the capacity, such as 250 of 200.
  void SetCurrency(CurrencyType type, int amount, int capacity) {
    auto& d = currency->CurrencyData();
    (type == CurrencyType::Gold ? d.gold : d.elixir) = amount;
    (type == CurrencyType::Gold ? d.goldCapacity : d.elixirCapacity) = capacity;
  }
  int Balance(CurrencyType type) const { return currency->CurrencyData().GetCurrencyAmount(type); }

  // The collector row of `kind` at `level` in the tables the next buildings copy.
  void SetCollectorRow(int kind, int level, int capacity, int rate) {
    auto& rows = tables.resourcesBuildingStaticData.resourcesData.at(static_cast<size_t>(kind)).resourcesLevelData;
    auto& row = rows.at(static_cast<size_t>(level - 1)).resourcesSpecificData;
    row.capacity = capacity;
    row.productionRate = rate;
  }

  // Makes a record without adding it to the map; Load does that. The resources part is created for
  // any kind of building, so a test can fill it in without a null check.
  static BuildingContentPtr Record(int buildingId, int level = 1, int x = 10, int z = 10) {
    auto r = std::make_shared<Global::Data::BuildingContentDynamicData>();
    r->commonContent.buildingId = buildingId;
    r->commonContent.level = level;
    r->commonContent.positionX = x;
    r->commonContent.positionZ = z;
    // Incremented before use, so the first record gets 1 and no two records made here share an id,
    // even across tests in one run.
    r->commonContent.uniqueId = ++nextUniqueId;
    r->resourcesContent = std::make_shared<Global::Data::BuildingResourcesContentDynamicData>();
    return r;
  }

  // Builds a building of the record's kind with `parts` added by the
  // template, adds the record to the map and loads the building on it.
  VillageBuilding* Load(const BuildingContentPtr& record, const Parts& parts, bool addToMap = true) {
    // Pass false for a record that is already in the map, or it would be listed twice. The record
    // is added before the building is initialized, so the hut count passed below is taken from a
    // map that includes it. The map and the building work on the same shared record, so a change
    // made through one shows in the other.
    if (addToMap) map->BuildingMapData().content->push_back(record);
    VillageBuilding* building =
        Instantiate(record->commonContent.buildingId, record->commonContent.GetMidPoint(), parts);
    building->InitializeForLoadVillage(record, record, tables, map->BuildingMapData().GetHutCount());
    return building;
  }
  // A newly bought building, spawned for placement.
  VillageBuilding* Buy(int buildingId, engine::Vector2Int cell, const Parts& parts) {
    VillageBuilding* building = Instantiate(buildingId, cell, parts);
    building->InitializeForFirstBuild(cell, nullptr, tables, map->BuildingMapData().GetHutCount());
    return building;
  }

  // Shared first half of Load and Buy: the building has its type, place, parts and services, but
  // is not initialized yet.
  VillageBuilding* Instantiate(int buildingId, engine::Vector2Int cell, const Parts& parts) {
    // The whole object is put together inside the callback, so its parts are already there when
    // the container injects what the callback returns.
    engine::GameObject* go = container->InstantiatePrefab(
        [&](engine::Transform* parent) {
          auto* g = engine::GameObject::Create("Building" + std::to_string(buildingId), parent);
          // The grid is flat: the cell's y becomes the world's z, so cell (10, 12) stands at (10,
          // 0, 12).
          g->transform()->setPosition({static_cast<float>(cell.x), 0, static_cast<float>(cell.y)});
          g->AddComponent<VillageBuilding>()->buildingTypeData = &Types().GetTypeData(buildingId);
          // An empty function is allowed and gives a building without extra parts; calling it
          // unchecked would throw.
          if (parts) parts(g);
          return g;
        },
        nullptr);
    return go->GetComponent<VillageBuilding>();
  }

  // Ends the frame in which objects were destroyed.
  void Frame(float dt = 0.02f) { app.Step(dt); }

  // Counts the matching entries in the audio system's list at this moment. It clears nothing, so a
  // test that plays the same sound twice sees the count grow.
  int OneShots(const engine::audio::Guid& id) const {
    int n = 0;
    for (const auto& shot : engine::audio::AudioSystem::Current().oneShots())
      if (shot.eventId == id) ++n;
    return n;
  }

  inline static int nextUniqueId = 0;
  // Passed to each building at initialization.
  Global::Data::BuildingStaticData tables;
  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::CurrencyDataProvider* currency = nullptr;
  Global::Data::GameDataContainer* data = nullptr;
  // This and the audio manager are members bound by address. They are declared before the
  // container, so they are destroyed after it and outlive the services that point at them.
  Global::Data::StolenCurrenciesHolder stolen;
  Core::AudioManager audio;
  engine::ui::Text* notice = nullptr;
  // The panels and the workers belong to their scene objects; these pointers are dead once
  // TearDown has destroyed the roots.
  InGameUI::UIBarracksPanelManager* barracksPanel = nullptr;
  InGameUI::UILaboratoryPanelManager* laboratoryPanel = nullptr;
  InGameUI::UIArmyCampPanelController* campPanel = nullptr;
  InVillage::VillageWorkerSystemManager* workers = nullptr;
  std::unique_ptr<engine::di::Container> container;
  // Owned by the container, not by the fixture.
  InVillage::VillageCurrencyManager* manager = nullptr;
  InVillage::VillageArmyCampProvider* campProvider = nullptr;
  InVillage::UIArmyActionManager* armyHub = nullptr;
  InVillage::InVillageBuildingsUpgradeAction* upgradeHub = nullptr;
  int mapSaves = 0;
};
