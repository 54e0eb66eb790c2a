/*
 * Puts the village scene together from code: camera, ground, hidden screens, services, villagers,
 * wall chain, canvas and debug tools. BuildVillageContent runs the steps in order; what they share
 * is the scene, and data assets are loaded by path in the step that needs them. A main camera or
 * ground already in the scene is kept, and only a missing one is made. Objects get their settings
 * here while the bindings come from the installer, so the camera's pan check looks up its service
 * in the scene's container when it runs.
 */
#include "game/scenes/village/VillageContent.h"

#include <algorithm>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/utilities/MapConstants.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/StaticBuildingMapData.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "game/data/types/BuildingKinds.h"
#include "game/data/types/BuildingTypeDataProvider.h"
#include "game/interface/UIArmyCampPanelController.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UIBarracksPanelSoldierCreator.h"
#include "engine/ui/Button.h"
#include "game/interface/UIBuildingDownPanelManager.h"
#include "game/interface/UICurrencyWriter.h"
#include "game/interface/UIBuildingPanelManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/interface/UINewBuildButtonManager.h"
#include "game/scenes/ClickSounds.h"
#include "game/scenes/installers/VillageSceneInstaller.h"
#include "game/scenes/prefabs/VillageBuildingPrefabs.h"
#include "game/scenes/village/VillageHud.h"
#include "game/scenes/village/VillageOnboarding.h"
#include "game/scenes/village/VillageVisualSteps.h"
#include "game/scenes/village/VillageBarracksPanel.h"
#include "game/scenes/village/VillageLaboratoryPanel.h"
#include "game/scenes/village/VillageDeckPanel.h"
#include "game/scenes/village/VillageArmyCampPanel.h"
#include "game/scenes/village/VillageBuildMenu.h"
#include "game/scenes/village/VillageClanPanel.h"
#include "game/scenes/village/VillageSettingsPanel.h"
#include "game/scenes/village/VillageShopPanel.h"
#include "game/scenes/village/VillageProfilePanel.h"
#include "game/scenes/village/VillageWarHistoryPanel.h"
#include "game/scenes/village/VillageScalarData.h"
#include "game/scenes/village/VillageQuestPanel.h"
#include "game/startup/audio/AudioManager.h"
#include "game/village/VillageAssetTypes.h"
#include "game/village/army/VillageArmyCampProvider.h"
#include "game/village/builders/VillageWorkerSystemManager.h"
#include "game/village/buildings/BuildingDataRecorder.h"
#include "game/village/buildings/BuildingSpawner.h"
#include "game/village/buildings/InVillageBuildingPrefabData.h"
#include "game/village/camera/CameraController.h"
#include "game/village/camera/CameraData.h"
#include "game/village/camera/CameraGestureInput.h"
#include "game/village/debug/TestAddBuilding.h"
#include "game/village/debug/TestBuildingDataDebugger.h"
#include "game/village/debug/VillageMapDebugVisualizer.h"
#include "game/village/economy/VillageCurrencyManager.h"
#include "game/village/hubs/InVillageBuildingsUpgradeAction.h"
#include "game/village/hubs/MapInputAction.h"
#include "game/village/hubs/UIArmyActionManager.h"
#include "game/village/hubs/UIBuildingButtonActionManager.h"
#include "game/village/hubs/UIButtonActionManager.h"
#include "game/village/input/InVillageMapInput.h"
#include "game/village/input/MapInputData.h"
#include "game/village/input/VillageBuildingsInputFilter.h"
#include "game/village/map/GameGrid.h"
#include "game/village/map/MapHelper.h"
#include "game/village/villagers/VillagerManager.h"
#include "game/village/walls/VillageAutoWallCreator.h"

namespace Scenes {

namespace {

// How far the camera may wander from where the scene puts it, each way.
constexpr float kCameraRoam = 33.0f;
constexpr int kNotificationSlots = 3;

// Logs the missing path and still returns null, so a caller that reads through the pointer has to
// check it first; the others just store it.
template <class T>
T* LoadAsset(const char* path) {
  T* asset = engine::Resources::Load<T>(path);
  if (!asset) engine::Debug::LogError(std::string("Village asset missing: ") + path);
  return asset;
}

// Looks at root objects only and returns the first with that name, or null.
engine::GameObject* FindRoot(engine::Scene& scene, const std::string& name) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (root->name() == name) return root;
  return nullptr;
}

// A tagged root without a Camera component is passed over and the search goes on. When none is
// found a new camera is made, tagged so that the next search finds it.
engine::Camera* SceneCamera(engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (root->CompareTag("MainCamera"))
      if (auto* camera = root->GetComponent<engine::Camera>()) return camera;
  // The same view as the world builder's: from the south-west, tilted down.
  const float centre = (static_cast<float>(Core::MapConstants::MapSize) - 1) / 2;
  engine::GameObject* go = engine::GameObject::CreateIn(scene, "Main Camera");
  go->tag = "MainCamera";
  const engine::Quaternion view = engine::Quaternion::Euler(30, 45, 0);
  go->transform()->setRotation(view);
  // Backs away from the map's centre against the view direction. Turned by 30 and 45 degrees, 100
  // units come to about 61 less in both x and z and 50 up. The projection is orthographic, so this
  // distance doesn't change how large things look.
  go->transform()->setPosition(engine::Vector3{centre, 0, centre} - (view * engine::Vector3::forward()) * 100.0f);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 20;
  camera->backgroundColor = engine::Color(0.16f, 0.22f, 0.3f, 1);
  return camera;
}

// Leaves a ground already present alone, whatever its size or colour.
void EnsureGround(engine::Scene& scene) {
  if (FindRoot(scene, "Ground")) return;
  const float side = static_cast<float>(Core::MapConstants::MapSize);
  const float centre = (side - 1) / 2;
  engine::GameObject* ground = engine::GameObject::CreateIn(scene, "Ground");
  // This fits cells centred on whole numbers from 0 to side - 1. With a side of 5 the centre is 2
  // and the ground reaches from -0.5 to 4.5, covering the outer cells in full.
  ground->transform()->setPosition({centre, 0, centre});
  // Turns the upright sprite to lie flat on the ground plane.
  ground->transform()->setRotation(engine::Quaternion::Euler(90, 0, 0));
  auto* renderer = ground->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = engine::Sprite::Get("VillageGround");
  // Sliced mode lets the size below set the ground's extent in place of the sprite's own size.
  renderer->drawMode = engine::SpriteDrawMode::Sliced;
  renderer->size = {side, side};
  renderer->color = engine::Color(0.36f, 0.6f, 0.28f, 1);
  renderer->sortingOrder = -100;
}

// Takes the limits from where the camera stands now, so it must be placed first. A camera at x =
// 10 may move from -23 to 43.
void AddCameraSteering(engine::Camera* camera) {
  auto* controller = camera->gameObject()->AddComponent<InVillage::CameraController>();
  controller->data = LoadAsset<InVillage::CameraData>(InVillage::VillageDataPaths::VillageCameraDataPath);
  const engine::Vector3 p = camera->transform()->position();
  controller->_clampXMin = p.x - kCameraRoam;
  controller->_clampXMax = p.x + kCameraRoam;
  controller->_clampZMin = p.z - kCameraRoam;
  controller->_clampZMax = p.z + kCameraRoam;
}

// The interface screens the installer finds; hidden until opened.
void AddInterfaceScreens(engine::Scene& scene) {
  engine::GameObject* screens = engine::GameObject::CreateIn(scene, "VillageScreens");
  // Switches the object off before its component is added, so the component starts out on an
  // inactive object.
  auto hidden = [&](const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, screens->transform());
    go->SetActive(false);
    return go;
  };
  hidden("LaboratoryPanel")->AddComponent<InGameUI::UILaboratoryPanelManager>();
  hidden("ArmyCampPanel")->AddComponent<InGameUI::UIArmyCampPanelController>();
  // Active: it rebuilds the saved queue when the scene starts.
  engine::GameObject::Create("BarracksSoldierCreator", screens->transform())
      ->AddComponent<InGameUI::UIBarracksPanelSoldierCreator>();
}

// Builds the village canvas. The order matters where one step uses another's result: the Shop
// comes before the build menu on its page, and the buttons it covers come before the Cover calls.
void AddCanvas() {
  // Made while the scene builds, so a root of this scene.
  engine::GameObject* canvas = engine::ui::CreateUIObject("VillageCanvas");
  // Over the buildings' own widgets (10: progress bars, collect buttons), so
  // that none of them covers the bar, a panel or a message.
  canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = 15;
  const VillageHud hud = VillageHud::CreateOn(canvas);
  InGameUI::UIBuildingDownPanelManager::CreateOn(canvas);
  InGameUI::UIBuildingPanelManager::CreateOn(canvas);
  // With no manager given, the panel is laid out for a new one.
  VillageBarracksPanel::CreateOn(canvas);

  // A sender still alive from elsewhere keeps its place; this one then goes by itself.
  engine::GameObject* ring = engine::ui::CreateUIObject("Notifications", canvas->transform());
  // The whole window, so the messages sit at its top, clear of the village.
  auto* ringRect = static_cast<engine::ui::RectTransform*>(ring->transform());
  ringRect->setAnchorMin({0, 0});
  ringRect->setAnchorMax({1, 1});
  ringRect->setSizeDelta({0, 0});
  // Off while the slots are made, so the sender comes to life with its list of texts complete.
  ring->SetActive(false);
  auto* sender = ring->AddComponent<Core::StaticNotificationSender>();
  for (int i = 0; i < kNotificationSlots; ++i) {
    engine::GameObject* slot = engine::ui::CreateUIObject("Notification" + std::to_string(i), ring->transform());
    auto* rect = static_cast<engine::ui::RectTransform*>(slot->transform());
    rect->setAnchorMin({0.5f, 1});
    rect->setAnchorMax({0.5f, 1});
    rect->setSizeDelta({640, 32});
    // The slots stack down from the window's top at -60, -94 and -128; 32 high, they leave 2
    // between them.
    rect->setAnchoredPosition({0, -60.0f - 34.0f * static_cast<float>(i)});
    auto* text = slot->AddComponent<engine::ui::Text>();
    text->fontSize = 22;
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // Fully transparent, so an unused slot shows nothing.
    text->color = engine::Color(1, 1, 1, 0);
    sender->notificationTexts.push_back(text);
  }
  ring->SetActive(true);

  VillageArmyCampPanel::CreateOn(canvas);
  VillageSettingsPanel* settings = VillageSettingsPanel::CreateOn(canvas);
  engine::GameObject* deckAndBattle = VillageDeckPanel::CreateOn(canvas);
  VillageShopPanel* shop = VillageShopPanel::CreateOn(canvas);
  VillageLaboratoryPanel::CreateOn(canvas);
  const VillageProfilePanel profile = VillageProfilePanel::CreateOn(canvas);
  const VillageWarHistoryPanel warHistory = VillageWarHistoryPanel::CreateOn(canvas);
  const VillageClanPanel clan = VillageClanPanel::CreateOn(canvas);
  AddBuildMenu(shop->shopPage);
  AddQuestPanel(canvas);
  // The full-screen Shop covers the HUD and the corner buttons.
  shop->Cover(hud.currencyWriter->gameObject());
  shop->Cover(settings->settingsButton->gameObject());
  shop->Cover(deckAndBattle);
  shop->Cover(profile.openButton->gameObject());
  // Covers the rank text's parent, so what surrounds the text goes with it.
  shop->Cover(profile.rankText->transform()->parent()->gameObject());
  shop->Cover(warHistory.openButton->gameObject());
  shop->Cover(clan.openButton->gameObject());
  AddClickSounds(canvas);
  // The onboarding is made first because the visual steps take its result.
  AddVillageVisualSteps(AddVillageOnboarding(canvas), canvas);
}

// The developer's checks: the count check always (it goes by itself unless
// the test settings ask for it); the adder (walls) and the grid view only
// with the map-data debugger switched on.
void AddDebugTools(engine::Scene& scene) {
  namespace paths = Global::Data::DataPaths;
  // The count check needs both tables and the wall adder needs the kinds, so they're loaded even
  // with the debugger off.
  auto* tables = LoadAsset<Global::Data::BuildingStaticDataWriter>(paths::BuildingStaticDataWriterPath);
  auto* types = LoadAsset<Global::Data::BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath);
  auto* debugger = InVillage::TestBuildingDataDebugger::Create();
  // Both are needed to turn the creation conditions into kinds; if either is missing the check
  // keeps the list it was created with.
  if (tables && types)
    debugger->buildingsData = InVillage::TestBuildingDataDebugger::KindsWithCreationConditions(
        tables->Data().buildingCreationConditions, *types);

  auto* settings = LoadAsset<Global::Data::GameTestSettings>(paths::GameTestSettingsPath);
  // Missing settings count as the debugger being off.
  if (!settings || !settings->MapDataDebugger()) return;
  engine::GameObject* tools = engine::GameObject::CreateIn(scene, "VillageDebugTools");
  auto* adder = tools->AddComponent<InVillage::TestAddBuilding>();
  adder->data = LoadAsset<Global::Data::StaticBuildingMapData>(paths::FirstLoginMapDataPath);
  adder->prefabData =
      LoadAsset<InVillage::Buildings::InVillageBuildingPrefabData>(InVillage::VillageDataPaths::BuildingPrefabDataPath);
  adder->typeDataProvider = types;
  if (types) adder->typeData = &types->GetTypeData(Global::Data::BuildingCategory::Wall, 0);
  tools->AddComponent<InVillage::VillageMapDebugVisualizer>();
}

void AddServices(engine::Scene& scene) {
  engine::GameObject* systems = engine::GameObject::CreateIn(scene, "VillageSystems");
  systems->AddComponent<InVillage::VillageWorkerSystemManager>();
  systems->AddComponent<InVillage::Buildings::BuildingDataRecorder>();

  auto* spawner = systems->AddComponent<InVillage::Buildings::BuildingSpawner>();
  namespace paths = Global::Data::DataPaths;
  spawner->prefabData =
      LoadAsset<InVillage::Buildings::InVillageBuildingPrefabData>(InVillage::VillageDataPaths::BuildingPrefabDataPath);
  spawner->dataProvider = LoadAsset<Global::Data::BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  spawner->staticDataWriter = LoadAsset<Global::Data::BuildingStaticDataWriter>(paths::BuildingStaticDataWriterPath);
  spawner->typeDataProvider = LoadAsset<Global::Data::BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath);
  // Kept ahead of AddCanvas, whose build menu goes through the entries of the same prefab data
  // asset to make its cards.
  if (spawner->prefabData && spawner->typeDataProvider)
    RegisterVillageBuildingPrefabs(*spawner->prefabData, *spawner->typeDataProvider);

  auto* mapInput = systems->AddComponent<InVillage::InVillageMapInput>();
  mapInput->data = LoadAsset<InVillage::MapInputData>(InVillage::VillageDataPaths::MapInputDataPath);

  // A press on the selected building, or any press while a bought building
  // waits for its place, moves the building instead of the view; while a
  // panel is open the view stays.
  auto* gestures = systems->AddComponent<InVillage::CameraGestureInput>();
  engine::Scene* owner = &scene;
  // Returns true to hold the view still. The checks run from the broadest to the narrowest: an
  // open panel, a building waiting for its place, then a press on the selected building's own
  // cell.
  gestures->panBlocker = [owner, mapInput](engine::Vector3 screenPoint) {
    if (mapInput->IsPanelOpen()) return true;
    // Looked up at each call and not captured, since there may be no container yet when this
    // handler is set.
    auto* filter =
        owner->container() ? owner->container()->TryResolve<InVillage::VillageBuildingsInputFilter>() : nullptr;
    // With no filter there is no selected building to ask about, so the view may move.
    if (!filter) return false;
    if (filter->BuildProcessingBuilding()) return true;
    engine::Vector2Int cell;
    // IsInMap fills `cell`, and the && makes sure it's read only after a hit. A press outside the
    // map moves the view.
    return InVillage::Map::MapHelper::IsInMap(screenPoint, cell, true) && filter->IsActiveBuildingIsInPoint(cell);
  };
}

// The ground the builders and villagers walk on, and the villagers.
void AddVillagers(engine::Scene& scene) {
  engine::GameObject::CreateIn(scene, "Navigation")->AddComponent<engine::NavMeshSurface>();
  auto* villagers =
      engine::GameObject::CreateIn(scene, "Villagers")->AddComponent<InVillage::VillagerSystem::VillagerManager>();
  villagers->villagerCount = 4;
  villagers->startPosition = {33, 0, 31};
}

// The wall chain and the wall's build button it asks, hidden: the build menu
// that shows it comes later.
void AddWallChain(engine::Scene& scene) {
  namespace paths = Global::Data::DataPaths;
  engine::GameObject* go = engine::GameObject::CreateIn(scene, "WallChain");
  auto* chain = go->AddComponent<InVillage::Buildings::VillageAutoWallCreator>();
  engine::GameObject* buttonObject = engine::GameObject::Create("WallBuildButton", go->transform());
  buttonObject->SetActive(false);
  // Gets the wall's kind and data only, not the texts, images and panel that a card of the build
  // menu has, as it's there to be asked and not seen.
  auto* button = buttonObject->AddComponent<InGameUI::UINewBuildButtonManager>();
  // Without the kinds table no kind is assigned, while the other assets are still set.
  if (auto* types = LoadAsset<Global::Data::BuildingTypeDataProvider>(paths::BuildingTypeDataProviderPath))
    button->typeData =
        &types->GetTypeData(Global::Data::BuildingCategory::Wall, static_cast<int>(Global::Data::BuildingWall::Wall));
  button->dynamicDataProvider =
      LoadAsset<Global::Data::BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  button->staticDataWriter = LoadAsset<Global::Data::BuildingStaticDataWriter>(paths::BuildingStaticDataWriterPath);
  chain->buttonManager = button;
}

}  // namespace

// Meant to run once on a scene being set up: apart from the camera, the ground and the sorting
// layer, the helpers above add their objects without looking for existing ones.
void BuildVillageContent(engine::Scene& scene) {
  const auto& layers = engine::SortingLayers::names();
  // The layer list isn't tied to this scene, so "Moving" is added only when missing; building the
  // village a second time would otherwise add it again.
  if (std::find(layers.begin(), layers.end(), "Moving") == layers.end()) {
    // Set is given the complete list, so the present names are copied and the new one goes at the
    // end, which keeps the order of the others.
    std::vector<std::string> names = layers;
    names.push_back("Moving");
    engine::SortingLayers::Set(names);
  }

  // The callback is given the scene's container when it runs. The screens it finds are made
  // further down, so that has to be after those steps.
  scene.AddInstaller([](engine::di::Container& c) { InVillage::VillageSceneInstaller().InstallBindings(c); });
  engine::Camera* camera = SceneCamera(scene);
  AddCameraSteering(camera);
  EnsureGround(scene);
  AddInterfaceScreens(scene);
  AddServices(scene);
  AddVillagers(scene);
  AddWallChain(scene);
  AddCanvas();
  AddDebugTools(scene);
  AddScalarDataHandlers(scene);
  AddQuestTester(scene);
}

}  // namespace Scenes
