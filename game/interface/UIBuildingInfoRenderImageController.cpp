/*
 * Renders a live picture of a building into a texture that a UI image displays. CreateOn builds a
 * separate little scene with its own camera, one render object per footprint scale and two
 * turrets, all hidden. When the hub opens a building panel, the handler activates the object
 * matching the building's scale, sets the camera zoom, and fills in sprites or an animator for the
 * current level. The scene hangs under its own root, which the controller destroys along with
 * itself.
 */
#include "game/interface/UIBuildingInfoRenderImageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Json.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RuntimeAnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/common/BuildingCategory.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/buildings/BuildingSharedData.h"
#include "game/village/buildings/VillageBuildingVisualController.h"

namespace InGameUI {

namespace {

// Far from any village, so the village camera never frames the picture's objects.
const engine::Vector3 kPictureOrigin{-5000, 0, -5000};
constexpr int kPicturePixels = 256;

// Covers the object and all its descendants. The picture camera draws a single layer, so a child
// left on another layer would be missing from the picture.
void SetLayer(engine::GameObject* go) {
  go->layer = UIBuildingInfoRenderImageController::kPictureLayer;
  for (size_t i = 0; i < go->transform()->childCount(); ++i) SetLayer(go->transform()->GetChild(i)->gameObject());
}

// Depth and sorting order are given together and agree: the camera sits at z -10, so the shadow at
// 0.1 with order 0 lies behind the building at 0 with order 1, and turrets at -0.1 with order 2
// lie in front.
engine::SpriteRenderer* MakeSprite(engine::Transform* parent, const char* name, float z, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->setLocalPosition({0, 0, z});
  go->layer = UIBuildingInfoRenderImageController::kPictureLayer;
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->sortingOrder = order;
  return renderer;
}

// The type must be registered before it is loaded, and the check keeps a second controller from
// registering it again. Callers handle a null result.
BuildingInfoRenderData* LoadData() {
  if (!engine::AssetDatabase::IsTypeRegistered("BuildingInfoRenderData"))
    engine::AssetDatabase::RegisterType<BuildingInfoRenderData>("BuildingInfoRenderData");
  return engine::Resources::Load<BuildingInfoRenderData>(BuildingInfoRenderData::kPath);
}

}  // namespace

void BuildingInfoRenderData::Entry::FromJson(const engine::Json& json) {
  engine::json::ReadRequired(json, "scale", scale);
  engine::json::ReadRequired(json, "orthographicSize", orthographicSize);
  engine::json::ReadRequired(json, "objectSize", objectSize);
}

void BuildingInfoRenderData::Read(const engine::Json& json, engine::AssetReader&) {
  engine::json::ReadRequired(json, "renderObjects", renderObjects);
  // Optional, unlike the object list: a file without it keeps the field's default.
  engine::json::Read(json, "turretSize", turretSize);
}

void BuildingInfoRenderObject::SetActive(bool active) {
  if (object) object->SetActive(active);
}

void UIBuildingInfoRenderImageController::Construct(Global::Data::GameDataContainer*,
                                                    InVillage::UIBuildingButtonActionManager* hub) {
  // Releases any earlier subscription first, so a repeated call does not handle an opening twice
  // and a null hub leaves none. The callback ignores the panel type, so every form of the building
  // panel gets the picture.
  _subscription = {};
  if (hub)
    _subscription =
        hub->OnOpenBuildingPanel.Add([this](InVillage::Buildings::BuildingSharedData* d,
                                            InVillage::UIBuildingPanelType) { OnOpenBuildingInfoPanelHandler(d); });
}

void UIBuildingInfoRenderImageController::OnDisable() { _subscription = {}; }

// The picture's root has no parent, so destroying the owner would not remove it. The weak
// reference guards against a root that is already gone.
void UIBuildingInfoRenderImageController::OnDestroy() {
  if (engine::GameObject* root = _pictureRoot.get()) engine::GameObject::Destroy(root);
}

// A negative index means no object fits. The pointer leads into the vector and is valid only while
// that vector does not change.
const BuildingInfoRenderObject* UIBuildingInfoRenderImageController::Shown() const {
  return _shown >= 0 ? &renderObjects[static_cast<size_t>(_shown)] : nullptr;
}

void UIBuildingInfoRenderImageController::OnOpenBuildingInfoPanelHandler(
    InVillage::Buildings::BuildingSharedData* sharedData) {
  // Without type data the previous picture stays as it is.
  if (!sharedData || !sharedData->TypeData) return;
  const Global::Data::BuildingTypeData& kind = *sharedData->TypeData;
  _shown = -1;
  // Runs through the whole list even after a match, because the objects that do not match must be
  // switched off. The first entry with the right scale wins, and later duplicates stay hidden.
  for (size_t i = 0; i < renderObjects.size(); ++i) {
    const bool match = _shown < 0 && renderObjects[i].scale == kind.scale;
    if (match) _shown = static_cast<int>(i);
    if (renderObjects[i].object) renderObjects[i].object->SetActive(match);
  }
  if (_shown < 0) return;
  BuildingInfoRenderObject& shown = renderObjects[static_cast<size_t>(_shown)];
  // Each footprint scale brings its own zoom.
  if (renderCamera) renderCamera->orthographicSize = static_cast<float>(shown.orthographicSize);

  // A building without a dynamic record is pictured at level 1.
  const int level = sharedData->DynamicData ? sharedData->DynamicData->commonContent.level : 1;
  std::string body, shadow;
  if (kind.buildingSprites.empty()) {
    // As the village draws a kind without authored sprites.
    const std::string& name = kind.typeEnumInfo.empty() ? kind.buildingName : kind.typeEnumInfo;
    // The type's enum name is preferred and the building name steps in when that is empty. This
    // branch sets no shadow name.
    body = InVillage::Buildings::VillageBuildingVisualController::FallbackSpriteName(name, level);
  } else {
    const auto& visual = kind.GetBuildingSpriteByLevel(level);
    body = visual.buildingSprite;
    shadow = visual.shadowSprite;
  }
  if (shown.shadowSpriteRenderer) shown.shadowSpriteRenderer->sprite = engine::Sprite::Get(shadow);
  const std::string animatorOverride = kind.GetBuildingAnimatorByLevel(level);
  // A level has either an animator or a still sprite. For a still one the controller is cleared
  // before the sprite is set, so the animation of a building shown earlier cannot go on driving
  // the renderer.
  if (animatorOverride.empty()) {
    if (shown.animator)
      shown.animator->setRuntimeAnimatorController(std::shared_ptr<engine::RuntimeAnimatorController>());
    if (shown.spriteRenderer) shown.spriteRenderer->sprite = engine::Sprite::Get(body);
  } else if (shown.animator) {
    shown.animator->setRuntimeAnimatorController(animatorOverride);
  }

  // An earlier building may have left a turret on, so both go off before one is chosen.
  if (cannonTurret) cannonTurret->SetActive(false);
  if (archerTowerTurret) archerTowerTurret->SetActive(false);
  // Type numbers repeat between categories, so 0 and 1 pick a turret only within Defence. A
  // Defence building of type 1 gets the archer tower turret, and one of type 2 gets none.
  if (kind.category == Global::Data::BuildingCategory::Defence) {
    if (kind.type == 0 && cannonTurret) cannonTurret->SetActive(true);
    if (kind.type == 1 && archerTowerTurret) archerTowerTurret->SetActive(true);
  }
}

// The controller sits on the owner, but the scene is built under its own root. The image may be
// null; the camera then renders to a texture that this method shows nowhere.
UIBuildingInfoRenderImageController* UIBuildingInfoRenderImageController::CreateOn(engine::GameObject* owner,
                                                                                   engine::ui::RawImage* image) {
  auto* controller = owner->AddComponent<UIBuildingInfoRenderImageController>();
  engine::GameObject* root = engine::GameObject::Create("BuildingInfoPicture");
  root->transform()->setPosition(kPictureOrigin);
  controller->_pictureRoot = root;

  engine::GameObject* cameraObject = engine::GameObject::Create("BuildingInfoCamera", root->transform());
  cameraObject->transform()->setLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  // The mask has only the picture layer's bit set, so the camera draws nothing else.
  camera->cullingMask = 1u << kPictureLayer;
  camera->backgroundColor = {0.25f, 0.3f, 0.25f, 1};
  camera->targetTexture = std::make_shared<engine::render::RenderTexture>(kPicturePixels, kPicturePixels);
  // Camera and image share one texture, so whatever is rendered appears in the UI without copying.
  if (image) image->texture = camera->targetTexture;
  controller->renderCamera = camera;

  // If the data cannot be loaded, no render objects are made, turrets take scale 1, and the
  // handler finds no match for any building.
  const BuildingInfoRenderData* data = LoadData();
  const float turretSize = data ? data->turretSize : 1;
  if (data) {
    for (const BuildingInfoRenderData::Entry& entry : data->renderObjects) {
      BuildingInfoRenderObject object;
      object.object = engine::GameObject::Create("RenderObject" + std::to_string(entry.scale), root->transform());
      object.object->layer = kPictureLayer;
      object.object->transform()->setLocalScale({entry.objectSize, entry.objectSize, 1});
      object.shadowSpriteRenderer = MakeSprite(object.object->transform(), "Shadow", 0.1f, 0);
      object.spriteRenderer = MakeSprite(object.object->transform(), "Building", 0, 1);
      object.animator = object.spriteRenderer->gameObject()->AddComponent<engine::Animator>();
      object.orthographicSize = entry.orthographicSize;
      object.scale = entry.scale;
      // Starts hidden; the handler activates the one that fits.
      object.object->SetActive(false);
      controller->renderObjects.push_back(object);
    }
  }
  // Turrets hang directly under the root, so an entry's object size does not scale them; they have
  // their own size from the data.
  auto turret = [&](const char* name, const char* sprite) {
    engine::SpriteRenderer* renderer = MakeSprite(root->transform(), name, -0.1f, 2);
    renderer->sprite = engine::Sprite::Get(sprite);
    renderer->gameObject()->transform()->setLocalScale({turretSize, turretSize, 1});
    renderer->gameObject()->SetActive(false);
    return renderer->gameObject();
  };
  controller->cannonTurret = turret("CannonTurret", "CannonTurret");
  controller->archerTowerTurret = turret("ArcherTowerTurret", "ArcherTowerTurret");
  // Runs after everything is built, so it reaches the root, the camera and every sprite object in
  // one pass.
  SetLayer(root);
  return controller;
}

}  // namespace InGameUI
